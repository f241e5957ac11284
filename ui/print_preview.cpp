/*
 * Shows a print job's sheets in a scrolling view and prints them. The scroll bar's value is the
 * one record of which sheet is in view: keys, the sheet box and zooming move it, and each move
 * reports the sheet back to the box. Sheets are painted through the job at the current zoom and
 * kept in a small cache that a change of zoom empties. Printing lays the same job out anew for the
 * printer's paper, so a failed print has to put the old layout back before the preview goes on.
 */
#include "ui/print_preview.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <utility>

#include "print/print_job.h"
#include "print/sheet_order.h"
#include "ui/Dialogs.h"

namespace kotena {

namespace {

// Around and between the sheets, in pixels.
constexpr int GAP = 16;
// The zoom, in pixels a point, and its step.
constexpr qreal MIN_ZOOM = 0.2;
constexpr qreal MAX_ZOOM = 3.0;
constexpr qreal ZOOM_STEP = 1.25;
// Painted sheets kept for scrolling back: a few screens' worth, and no
// more than so many bytes (a B4 sheet at the largest zoom is some 30 MB).
constexpr size_t KEPT_SHEETS = 6;
constexpr qsizetype KEPT_BYTES = 64 << 20;

// Qt stacks override cursors, so each one set needs exactly one restore. The destructor gives it
// on every way out of the scope; a copy would restore a second time.
class Busy_cursor {
public:
    Busy_cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy_cursor() { QApplication::restoreOverrideCursor(); }
    Busy_cursor(const Busy_cursor&) = delete;
    Busy_cursor& operator=(const Busy_cursor&) = delete;
};

}  // namespace

// The sheets one under the other on grey, each painted into a picture the
// first time it comes into view and kept while it is near.
class Sheet_view : public QAbstractScrollArea {
public:
    Sheet_view(Print_job& job, QWidget* parent) : QAbstractScrollArea(parent), job_(job) {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAutoFillBackground(false);
        // A width that does not change as sheets are added, so a sheet
        // fitted to it needs no scrolling sideways.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

    // Called after every scroll, even when the sheet stays the same; it may be empty.
    std::function<void(int)> on_current;  // the sheet in view changed

    qreal zoom() const { return zoom_; }
    // The order matters. The current sheet is read first, because it is worked out from the old
    // zoom's sheet height; the pictures go because they were painted at that zoom; and the ranges
    // are set before showSheet, because a scroll bar cuts a value to its range.
    void setZoom(qreal zoom) {
        const int current = currentSheet();
        zoom_ = std::clamp(zoom, MIN_ZOOM, MAX_ZOOM);
        pictures_.clear();
        updateScrollBars();
        showSheet(current);
        viewport()->update();
    }
    // Pixels divided by points give the zoom: a viewport 1000 wide and a paper 595 points wide
    // make (1000 - 32) / 595, about 1.63.
    void fitWidth() { setZoom((viewport()->width() - 2 * GAP) / paper().width()); }
    void fitSheet() {
        setZoom(std::min((viewport()->width() - 2 * GAP) / paper().width(),
                         (viewport()->height() - 2 * GAP) / paper().height()));
    }

    // The sheet at the middle of the viewport, the gap under a sheet counting as its own. With
    // sheets 800 high the pitch is 816; in a viewport 600 high, a scroll of 500 gives 800 / 816,
    // sheet 0, and one of 600 gives 900 / 816, sheet 1.
    int currentSheet() const {
        const qreal pitch = sheetSize().height() + GAP;
        const int n = static_cast<int>((verticalScrollBar()->value() + viewport()->height() / 2) / pitch);
        return std::clamp(n, 0, std::max(0, job_.sheet_count() - 1));
    }
    void showSheet(int n) {
        verticalScrollBar()->setValue(static_cast<int>(std::lround(n * (sheetSize().height() + GAP))));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        const QSizeF size = sheetSize();
        const qreal pitch = size.height() + GAP;
        const int top = verticalScrollBar()->value();
        const qreal left =
            std::max<qreal>(GAP, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
        // Starts at the first sheet that can reach the exposed strip instead of at sheet 0. With a
        // pitch of 816 and a scroll of 900, (900 - 16) / 816 gives sheet 1, whose top lies at 16 +
        // 816 - 900 = -68.
        const int first = std::max(0, static_cast<int>((top + event->rect().top() - GAP) / pitch));
        for (int n = first; n < job_.sheet_count(); ++n) {
            const QRectF sheet(left, GAP + n * pitch - top, size.width(), size.height());
            if (sheet.top() > event->rect().bottom()) break;
            painter.fillRect(sheet.translated(3, 3), QColor(0x40, 0x40, 0x40));
            painter.drawImage(sheet.topLeft(), picture(n));
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        // Only the first resize fits the width, as the viewport has no real size before it; later
        // ones keep the zoom picked since.
        if (!sized_) {
            sized_ = true;
            fitWidth();
        }
        updateScrollBars();
    }

    void scrollContentsBy(int dx, int dy) override {
        QAbstractScrollArea::scrollContentsBy(dx, dy);
        if (on_current) on_current(currentSheet());
    }

    void wheelEvent(QWheelEvent* event) override {
        if (event->modifiers() & Qt::ControlModifier) {
            setZoom(event->angleDelta().y() > 0 ? zoom_ * ZOOM_STEP : zoom_ / ZOOM_STEP);
            event->accept();
            return;
        }
        QAbstractScrollArea::wheelEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_PageDown:
                // With no sheets this asks for -1, which the scroll bar's range holds at 0.
                showSheet(std::min(currentSheet() + 1, job_.sheet_count() - 1));
                return;
            case Qt::Key_PageUp:
                showSheet(std::max(currentSheet() - 1, 0));
                return;
            case Qt::Key_Home:
                showSheet(0);
                return;
            case Qt::Key_End:
                showSheet(job_.sheet_count() - 1);
                return;
            default:
                QAbstractScrollArea::keyPressEvent(event);
        }
    }

private:
    QSizeF paper() const {
        const QRectF paper = job_.page_layout().fullRect(QPageLayout::Point);
        return paper.size();
    }
    // Rounded to whole pixels, so that painting, scrolling and the current sheet all work from the
    // same pitch.
    QSizeF sheetSize() const {
        const QSizeF p = paper();
        return {std::round(p.width() * zoom_), std::round(p.height() * zoom_)};
    }

    // Must run after any change of zoom or viewport size. Three sheets 800 high take 3 * 816 + 16
    // = 2464 pixels, so a viewport 600 high scrolls from 0 to 1864. A range never goes below 0
    // when everything fits.
    void updateScrollBars() {
        const QSizeF size = sheetSize();
        const int height = static_cast<int>(job_.sheet_count() * (size.height() + GAP) + GAP);
        const int width = static_cast<int>(size.width() + 2 * GAP);
        verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(static_cast<int>(size.height() / 20) + 1);
        horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
    }

    // Sheet n as painted at the present zoom; painted when first asked for.
    const QImage& picture(int n) {
        for (auto at = pictures_.begin(); at != pictures_.end(); ++at)
            if (at->first == n) {
                // Moving the entry to the front marks it as the latest used, since dropping starts
                // at the back; splice relinks it without copying the picture.
                pictures_.splice(pictures_.begin(), pictures_, at);
                return pictures_.front().second;
            }
        const qreal ratio = devicePixelRatioF();
        const QSizeF size = sheetSize();
        QImage image(QSize(static_cast<int>(size.width() * ratio), static_cast<int>(size.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that it draws in logical pixels while the picture holds
        // the screen's full resolution.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            // The block ends the painter before the picture is moved into the list; an image must
            // not be moved while it is painted on.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            job_.paint_sheet(painter, n, zoom_, QPointF(0, 0));
        }
        pictures_.emplace_front(n, std::move(image));
        qsizetype bytes = 0;
        for (const auto& kept : pictures_) bytes += kept.second.sizeInBytes();
        // The picture just made is at the front and is never dropped, however large, because the
        // caller is handed a reference to it. That reference holds only until a later call drops
        // the entry or the zoom changes. With pictures of 30 MB, the third brings 90 MB and pushes
        // out the oldest.
        while (pictures_.size() > 1 && (pictures_.size() > KEPT_SHEETS || bytes > KEPT_BYTES)) {
            bytes -= pictures_.back().second.sizeInBytes();
            pictures_.pop_back();
        }
        return pictures_.front().second;
    }

    Print_job& job_;
    qreal zoom_ = 1.0;
    bool sized_ = false;
    std::list<std::pair<int, QImage>> pictures_;  // the most recent first
};

bool print_job_on(QPrinter& printer, Print_job& job) {
    // Comes before the count, because the range is numbered over the sheets as laid out on the
    // printer's paper.
    job.set_page_layout(printer.pageLayout());
    const int count = job.sheet_count();
    int first = 1, last = count;
    // A first page of 0 means that no range was set, and a last page of 0 leaves the range open:
    // from 3 to 0 of 10 sheets prints 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        last = printer.toPage() > 0 ? printer.toPage() : count;
    }
    // A print system that makes the copies itself (CUPS) has been told how
    // many; a file gets them all.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const std::vector<int> order = printed_sheets(count, first, last, copies, printer.collateCopies());
    if (order.empty()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    job.paint_sheets(painter, printer, order);
    return painter.end();
}

Print_preview::Print_preview(Print_job& job, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), job_(job), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    view_ = new Sheet_view(job_, this);
    view_->setObjectName(QStringLiteral("sheets"));
    createToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // createToolBar gives the bar this dialog as its parent, which is how it is found here, so it
    // has to run first.
    layout->addWidget(findChild<QToolBar*>());
    layout->addWidget(view_, 1);
    // Most of the screen: a B4 sheet at its width reads well.
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect();
    resize(screen.isValid() ? QSize(screen.width() * 4 / 5, screen.height() * 9 / 10) : QSize(1000, 760));
    // Set once the tool bar exists, because updateCurrentSheet writes to its sheet box.
    view_->on_current = [this](int n) { updateCurrentSheet(n); };
    view_->setFocus();
}

int Print_preview::currentSheet() const { return view_->currentSheet(); }

void Print_preview::showSheet(int n) { view_->showSheet(n); }

void Print_preview::createToolBar() {
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* print = bar->addAction(QStringLiteral("印刷(&P)..."), this, &Print_preview::printClick);
    print->setObjectName(QStringLiteral("print"));
    print->setShortcut(QKeySequence::Print);
    bar->addSeparator();
    QAction* smaller =
        bar->addAction(QStringLiteral("縮小"), this, [this] { view_->setZoom(view_->zoom() / ZOOM_STEP); });
    smaller->setShortcut(QKeySequence::ZoomOut);
    QAction* larger =
        bar->addAction(QStringLiteral("拡大"), this, [this] { view_->setZoom(view_->zoom() * ZOOM_STEP); });
    larger->setShortcut(QKeySequence::ZoomIn);
    bar->addAction(QStringLiteral("幅に合わせる"), this, [this] { view_->fitWidth(); });
    bar->addAction(QStringLiteral("ページ全体"), this, [this] { view_->fitSheet(); });
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral(" シート "), bar));
    sheet_box_ = new QSpinBox(bar);
    sheet_box_->setObjectName(QStringLiteral("sheet"));
    sheet_box_->setRange(1, std::max(1, job_.sheet_count()));
    sheet_box_->setSuffix(QStringLiteral(" / %1").arg(job_.sheet_count()));
    // Without tracking, typing 12 goes straight to sheet 12 and not to sheet 1 on the way.
    sheet_box_->setKeyboardTracking(false);
    // Connected after the range is set, so filling in the box does not scroll the view. The box
    // counts from 1, the view from 0.
    connect(sheet_box_, &QSpinBox::valueChanged, this, [this](int value) { view_->showSheet(value - 1); });
    bar->addWidget(sheet_box_);
    bar->addSeparator();
    bar->addAction(QStringLiteral("閉じる(&C)"), this, &QDialog::reject);
}

void Print_preview::updateCurrentSheet(int n) {
    // Unblocked, the new value would call showSheet and snap the view to the sheet's top in the
    // middle of a scroll.
    const QSignalBlocker quiet(sheet_box_);
    sheet_box_->setValue(n + 1);
}

void Print_preview::printClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(job_.page_layout());
    printer.setDocName(QStringLiteral("コテナ"));
    if (!dialogs_.print_setup(this, printer, job_.sheet_count())) return;
    // Kept because print_job_on replaces the job's layout with the printer's, even when it then
    // prints nothing.
    const QPageLayout shown = job_.page_layout();
    bool printed = false;
    {
        // The block puts the normal cursor back before the warning box opens.
        const Busy_cursor busy;
        printed = print_job_on(printer, job_);
    }
    if (printed) {
        accept();
        return;
    }
    // Laid out for the printer's paper, perhaps: back to the sheets shown.
    job_.set_page_layout(shown);
    dialogs_.warning(this, QStringLiteral("印刷エラー"), QStringLiteral("印刷できなかった。"));
}

}  // namespace kotena
