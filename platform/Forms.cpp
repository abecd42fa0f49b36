/*
 * Implements TForm, a top-level window that paints its own background, scales its design-pixel
 * layout by its font's height and runs its own keyboard navigation. Controls join the navigation
 * through their TabOrder and TabStop properties: TabOrderList walks the widget tree in that order,
 * FindNextControl steps around it in a circle, and SelectNext gives the focus to the control it
 * finds. ShowModal runs a local event loop, and closeEvent ends it once CloseQuery lets the window
 * close. OnCreate, OnShow and OnCloseQuery all run through DispatchEvent.
 */
#include "platform/Forms.h"

#include "platform/Application.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

// The Qt::Window flag makes the form a top-level window even when it has a parent.
TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // This default is only recorded; the widget's font and the layout scale change only through
    // SetFont.
    font_ = {QStringLiteral("Arial Narrow"), 11, clWindowText};
}

TForm::~TForm() = default;

void TForm::SetClientSize(int width, int height) {
    // A fixed size, so the user cannot resize the window; both sides are in scaled design pixels.
    setFixedSize(Scaled(width), Scaled(height));
}

void TForm::SetColor(TColor color) {
    color_ = color;
    update();
}

void TForm::SetFont(const TFontSpec& font) {
    font_ = font;
    const QFont qfont = ToQFont(font);
    setFont(qfont);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color, QGuiApplication::palette()));
    setPalette(palette);
    // The layout grows with a window font that measures taller than designed; a
    // shorter stand-in keeps the designed layout rather than shrinking it.
    const int measured = QFontMetrics(qfont).height();
    // Example: a font that measures 1.25 times the design height gives a scale of 1.25, so a width
    // of 400 becomes 500.
    layoutScale_ = std::max(1.0, static_cast<double>(measured) / kDesignTextHeight);
}

int TForm::Scaled(int designPixels) const {
    // lround rounds halves away from zero: 3 design pixels at 1.5 become 5.
    return layoutScale_ == 1.0 ? designPixels : static_cast<int>(std::lround(designPixels * layoutScale_));
}

void TForm::DoCreate() {
    if (OnCreate)
        DispatchEvent([this] { OnCreate(this); });
}

void TForm::Show() {
    show();
    raise();
    // Raising and activating bring the window above the others and give it the keyboard.
    activateWindow();
}

TModalResult TForm::ShowModal() {
    // If the previous window is deleted during the loop, the QPointer reads as null.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    modalResult_ = TModalResult::mrNone;
    QEventLoop loop;
    modalLoop_ = &loop;
    Show();
    // If showing did not leave the window visible, for example because a handler closed it, no
    // loop runs.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    // The window that was active before takes the keyboard back; without a window
    // manager to hand it over, the input focus would fall to the desktop.
    if (previous != nullptr && previous != this && previous->isVisible())
        previous->activateWindow();
    // A dialog that ends with no result counts as cancelled.
    return modalResult_ == TModalResult::mrNone ? TModalResult::mrCancel : modalResult_;
}

QPoint TForm::DesktopCenterPosition(QSize outer, QRect desktop) {
    // Integer division rounds toward zero; a window larger than the desktop sits at 0.
    const int left = std::max(0, (desktop.width() - outer.width()) / 2);
    const int top = std::max(0, (desktop.height() - outer.height()) / 2);
    return {desktop.left() + left, desktop.top() + top};
}

void TForm::CenterOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The frame size includes the window frame; the virtual geometry spans every screen of the
    // desktop.
    move(DesktopCenterPosition(frameGeometry().size(), screen->virtualGeometry()));
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centring and the initial focus happen on the first show only; OnShow runs on every show.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (desktopCenter_) {
            CenterOnDesktop();
            // The frame's size is known only once the window manager has framed the
            // window; centre again then, once.
            recenterWhenFramed_ = frameGeometry().size() == size();
        }
        // With no current control, moving forward starts at the last index, so the first step
        // reaches the first tab stop.
        if (focusWidget() == nullptr)
            SelectNext(nullptr, true, true);
    }
    if (OnShow)
        DispatchEvent([this] { OnShow(this); });
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The frame size first differs from the client size once the window manager has framed the
    // window; the form is then centred once more.
    if (recenterWhenFramed_ && frameGeometry().size() != size()) {
        recenterWhenFramed_ = false;
        CenterOnDesktop();
    }
}

bool TForm::CloseQuery() {
    // A query whose handler failed has been reported; it does not hold the window open.
    bool canClose = true;
    // canClose is passed by reference; the handler sets it to false to keep the window open.
    if (OnCloseQuery)
        DispatchEvent([&] { OnCloseQuery(this, canClose); });
    return canClose;
}

void TForm::closeEvent(QCloseEvent* event) {
    if (!CloseQuery()) {
        // Ignoring the event keeps the window open and any modal loop running.
        event->ignore();
        return;
    }
    event->accept();
    // Closing a modal form always sets mrCancel and ends its loop.
    if (modalLoop_ != nullptr) {
        modalResult_ = TModalResult::mrCancel;
        modalLoop_->exit();
    }
    emit Closed();
}

bool TForm::focusNextPrevChild(bool next) {
    // This replaces Qt's own Tab chain; returning true tells Qt the focus has been handled.
    SelectNext(focusWidget(), next, true);
    return true;
}

void TForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_, palette()));
}

QList<QWidget*> TForm::TabOrderList() const {
    QList<QWidget*> list;
    // Within each container, children are sorted by TabOrder, and the stable sort keeps creation
    // order among equal values. Each focusable child comes before its own children, so a panel's
    // controls follow the panel. Containers with NoFocus are searched but not listed; widgets
    // without a TabOrder are skipped with everything inside them.
    std::function<void(const QWidget*)> visit = [&](const QWidget* container) {
        QList<QWidget*> kids;
        for (QObject* child : container->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget != nullptr && !widget->isWindow() && TabOrderOf(widget) >= 0)
                kids.append(widget);
        }
        std::stable_sort(kids.begin(), kids.end(),
                         [](const QWidget* a, const QWidget* b) { return TabOrderOf(a) < TabOrderOf(b); });
        for (QWidget* widget : kids) {
            if (widget->focusPolicy() != Qt::NoFocus)
                list.append(widget);
            visit(widget);
        }
    };
    visit(this);
    return list;
}

QWidget* TForm::FindNextControl(QWidget* current, bool forward, bool checkTabStop) const {
    const QList<QWidget*> list = TabOrderList();
    if (list.isEmpty())
        return nullptr;
    const int count = static_cast<int>(list.size());
    int start = current != nullptr ? static_cast<int>(list.indexOf(current)) : -1;
    if (start < 0)
        start = forward ? count - 1 : 0;
    int index = start;
    for (int step = 0; step < count; ++step) {
        // Example: with 4 entries, a backward step from 0 gives (0+3)%4 = 3.
        index = forward ? (index + 1) % count : (index + count - 1) % count;
        QWidget* candidate = list[index];
        // The search stops after a full circle, so the current control is never returned; null
        // means no other control qualifies.
        if (candidate == current)
            break;
        if (CanTakeFocus(candidate) && (!checkTabStop || TabStopOf(candidate)))
            return candidate;
    }
    return nullptr;
}

void TForm::SelectNext(QWidget* current, bool forward, bool checkTabStop) {
    // The Tab and Backtab reasons make a radio button that is reached become checked.
    if (QWidget* next = FindNextControl(current, forward, checkTabStop))
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
