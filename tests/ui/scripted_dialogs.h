// Dialogs for the window tests: answers come from queues filled by the test,
// and every box shown is recorded with its caption and text.
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <deque>
#include <ostream>
#include <vector>

#include "ui/Dialogs.h"

// Failed comparisons show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kotena::test {

class Scripted_dialogs : public Dialogs {
public:
    enum class Icon { information, warning };
    struct Box {
        QString caption;
        QString text;
        Icon icon = Icon::information;
    };

    std::deque<QString> open_answers;   // full paths; "" cancels
    std::deque<QString> save_answers;   // full paths; "" cancels
    std::deque<bool> retry_answers;     // true: 再試行
    std::deque<bool> yes_answers;       // true: はい; いいえ when empty
    std::vector<Box> boxes;             // every box, in order
    std::vector<File_dialog_options> dialogs_shown;
    std::vector<QPageLayout> previews;  // the layout every print preview started with
    QString print_to;                   // a preview prints once into this PDF file; "" closes it unprinted

    QString open_file(QWidget*, const File_dialog_options& options) override {
        dialogs_shown.push_back(options);
        return pop(open_answers);
    }
    QString save_file(QWidget*, const File_dialog_options& options) override {
        dialogs_shown.push_back(options);
        return pop(save_answers);
    }
    void message(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({caption, text, Icon::information});
    }
    void warning(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({caption, text, Icon::warning});
    }
    bool retry_or_cancel(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({caption, text, Icon::warning});
        return pop(retry_answers);
    }
    bool yes_or_no(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({caption, text, Icon::warning});
        return pop(yes_answers);
    }
    void print_preview(QWidget*, const QPageLayout& layout, const std::function<void(QPrinter&)>& paint) override {
        previews.push_back(layout);
        if (print_to.isEmpty()) return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(print_to);
        printer.setPageLayout(layout);
        paint(printer);
    }

private:
    // The next answer, or the one that leaves things as they are.
    template <class T>
    static T pop(std::deque<T>& answers) {
        if (answers.empty()) return T{};
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace kotena::test
