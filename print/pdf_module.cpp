// The PDF reports as a module for kotena-batch (see pdf_module.h).
#include "print/pdf_module.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "print/pdf_reports.h"

namespace {

// Qt's notes on a missing runtime folder and the like mean nothing to the
// user of a command; its errors still go through.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "kotena-batch: %s\n", message.toLocal8Bit().constData());
}

int render(const kotena::Score_store& store, kotena::Cohort_mode mode, kotena::Paper paper, unsigned documents,
           Kotena_pdf_sink sink, void* context) {
    qInstallMessageHandler(quiet);
    // A command has no display: the fonts come through the offscreen platform.
    char program[] = "kotena-batch", option[] = "-platform", platform[] = "offscreen";
    // The application keeps references to argc and argv, so these arrays and `argc` are declared
    // before `app` and outlive it. The closing null is not counted in argc.
    char* argv[] = {program, option, platform, nullptr};
    int argc = 3;
    std::unique_ptr<QGuiApplication> app;
    // An application that already exists in the process is used as it is and is still there
    // afterwards; otherwise one is made for this call alone.
    if (QCoreApplication::instance() == nullptr) app = std::make_unique<QGuiApplication>(argc, argv);
    std::vector<kotena::Report_plan> plans;
    if ((documents & KOTENA_PDF_REPORTS) != 0) plans = kotena::pdf_report_plans(store, mode, paper);
    if ((documents & KOTENA_PDF_ANALYSIS) != 0)
        for (kotena::Report_plan& plan : kotena::analysis_pdf_plans(store, mode, paper))
            plans.push_back(std::move(plan));
    // Each document is made, handed over and freed before the next is begun. The sink's pointer
    // refers to `bytes`, so it is good only until the sink returns.
    for (const kotena::Report_plan& plan : plans) {
        kotena::Report_stream out;
        plan.make(out);
        const std::string bytes = out.take();
        sink(context, plan.name.c_str(), bytes.data(), bytes.size());
    }
    // Goes before the message handler is put back, so that what Qt says while shutting down still
    // passes through quiet().
    app.reset();
    qInstallMessageHandler(nullptr);
    return 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int kotena_pdf_documents_v2(const kotena::Score_store* store,
                                                                              size_t store_size,
                                                                              kotena::Cohort_mode mode,
                                                                              kotena::Paper paper, unsigned documents,
                                                                              Kotena_pdf_sink sink, void* context) {
    // Ties this definition to the type the header declares for the entry: a parameter changed on
    // one side only stops the build.
    static_assert(std::is_same_v<decltype(&kotena_pdf_documents_v2), Kotena_pdf_entry>);
    // Compared before `store` is dereferenced, since a different size means that its fields cannot
    // be read by this module's layout.
    if (store_size != sizeof(kotena::Score_store)) return -1;
    // Any bit outside the two known ones refuses the call: 4 leaves 4 and returns -1, while 3
    // leaves 0 and goes on.
    if ((documents & ~(KOTENA_PDF_REPORTS | KOTENA_PDF_ANALYSIS)) != 0) return -1;
    try {
        return render(*store, mode, paper, documents, sink, context);
    } catch (...) {
        // The sink may already have received some documents by now, because they are rendered one
        // by one.
        return -2;
    }
}
