// A second start of the same program file hands its file to the running
// copy instead of dropping it: the copy that holds the instance lock listens
// on a local socket beside the lock, and the second start sends it the
// file's absolute path (or nothing, to bring the window to the front) and
// ends. Only the same user may take part: the socket is the user's alone,
// and each side checks who the other is.
//
// Message: the path's bytes and a NUL; answer: "y" taken, "n" refused.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <string>

namespace kotena {

// The longest path handed over, in bytes (Linux's PATH_MAX).
constexpr qsizetype MAX_HANDED_PATH_BYTES = 4096;

class Handover_server : public QObject {
    Q_OBJECT

public:
    explicit Handover_server(QObject* parent = nullptr);

    // Listens on the socket of `program_path`. Only the holder of the
    // instance lock may call it: a socket found there is a stale one and is
    // removed. Returns false when no socket could be made (second starts
    // then get the old refusal).
    bool listen(const std::string& program_path);

signals:
    // A second start handed over `path`: an absolute path, or empty when it
    // was given no file.
    void handed(const QString& path);

private:
    void takeConnections();

    QLocalServer server_;
};

// Hands `path` (absolute, or empty for none) to the copy running from
// `program_path`. Returns true when that copy took it; false when there is
// no such copy listening (one of an older version, say), it refused the
// path or did not answer within `timeout_ms`.
bool hand_over(const std::string& program_path, const QString& path, int timeout_ms = 10000);

}  // namespace kotena
