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

#include "print/print_job.h"
#include "ui/Dialogs.h"
#include "ui/print_preview.h"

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

    std::deque<QString> open_answers;  // full paths; "" cancels
    std::deque<QString> save_answers;  // full paths; "" cancels
    std::deque<bool> retry_answers;    // true: 再試行
    std::deque<bool> yes_answers;      // true: はい; いいえ when empty
    std::deque<int> choose_answers;    // the index chosen, -1 cancels; the first item when empty
    std::vector<Box> boxes;            // every box, in order
    std::vector<File_dialog_options> dialogs_shown;
    std::vector<QStringList> choices;  // the items of every list shown to choose from

    struct Preview {
        QPageLayout layout;  // the paper the preview's sheets are laid out on
        int sheets;
    };
    std::vector<Preview> previews;   // every print preview, as it opened
    std::vector<int> print_dialogs;  // the sheets every print dialog was given
    // What the print dialog answers: the preview prints once into this PDF
    // file, with this range (0: all) and copies; "" closes it unprinted.
    QString print_to;
    int print_first = 0, print_last = 0;
    int print_copies = 1;
    bool print_collate = true;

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
    int choose(QWidget*, const QString&, const QString&, const QStringList& items) override {
        choices.push_back(items);
        return pop(choose_answers);
    }
    // The preview's 印刷, as the print dialog answers.
    void print_preview(QWidget* parent, Print_job& job) override {
        previews.push_back({job.page_layout(), job.sheet_count()});
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(job.page_layout());
        if (print_setup(parent, printer, job.sheet_count())) print_job_on(printer, job);
    }
    bool print_setup(QWidget*, QPrinter& printer, int sheets) override {
        print_dialogs.push_back(sheets);
        if (print_to.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(print_to);
        if (print_first > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(print_first, print_last);
        }
        printer.setCopyCount(print_copies);
        printer.setCollateCopies(print_collate);
        return true;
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
