// Dialogs for the window tests: answers come from queues filled by the test,
// and every box shown is recorded with its caption and text.
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

#include "ui/Dialogs.h"

namespace kotena::test {

class Scripted_dialogs : public Dialogs {
public:
    struct Box {
        QString caption;
        QString text;
    };

    std::deque<QString> open_answers;   // full paths; "" cancels
    std::deque<QString> save_answers;   // full paths; "" cancels
    std::deque<bool> retry_answers;     // true: 再試行
    std::vector<Box> boxes;             // every box, in order
    std::vector<File_dialog_options> dialogs_shown;

    QString open_file(QWidget*, const File_dialog_options& options) override {
        dialogs_shown.push_back(options);
        return pop(open_answers);
    }
    QString save_file(QWidget*, const File_dialog_options& options) override {
        dialogs_shown.push_back(options);
        return pop(save_answers);
    }
    void message(QWidget*, const QString& caption, const QString& text) override { boxes.push_back({caption, text}); }
    bool retry_or_cancel(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({caption, text});
        if (retry_answers.empty()) return false;
        const bool retry = retry_answers.front();
        retry_answers.pop_front();
        return retry;
    }

private:
    static QString pop(std::deque<QString>& answers) {
        if (answers.empty()) return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace kotena::test
