// TForm: a top-level window with a fixed client size, design-time fonts and scaling,
// the form library's keyboard navigation, close query and modal showing.
#pragma once

#include "platform/Controls.h"

#include <QWidget>

class QEventLoop;

enum class TModalResult { mrNone, mrOk, mrCancel };

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// Layout is designed for a window font whose text height is this many pixels; a
// font that measures taller scales every position and size up with it.
constexpr int kDesignTextHeight = 15;

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // Client area in design pixels; the border is fixed, so the user cannot resize it.
    void SetClientSize(int width, int height);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    void SetFont(const TFontSpec& font);
    const TFontSpec& Font() const { return font_; }

    // Outer (frame) position on the screen.
    int Left() const { return frameGeometry().left(); }
    int Top() const { return frameGeometry().top(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }

    // Centre on the whole desktop at the first showing.
    void SetDesktopCenter(bool center) { desktopCenter_ = center; }

    // Scale that the measured window font asks of the design layout (never below 1).
    double LayoutScale() const { return layoutScale_; }
    // A design-pixel length at the layout scale.
    int Scaled(int designPixels) const;

    void Show();
    void Hide() { hide(); }
    TModalResult ShowModal();
    void Close() { close(); }

    // Keyboard navigation over the tab order: the next control after `current`
    // that can take the focus (and is a tab stop, when checkTabStop).
    QWidget* FindNextControl(QWidget* current, bool forward, bool checkTabStop) const;
    void SelectNext(QWidget* current, bool forward, bool checkTabStop);
    // Every focusable control in tab order, depth first through containers.
    QList<QWidget*> TabOrderList() const;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TCloseQueryEvent OnCloseQuery;

    // Asks OnCloseQuery whether the form may close.
    bool CloseQuery();

    // Runs OnCreate through the application's dispatch point.
    void DoCreate();

    // Placement on first show, from the window's outer size and the desktop's size.
    static QPoint DesktopCenterPosition(QSize outer, QRect desktop);

signals:
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CenterOnDesktop();

    TColor color_ = clBtnFace;
    TFontSpec font_;
    double layoutScale_ = 1.0;
    bool desktopCenter_ = false;
    bool shownOnce_ = false;
    bool recenterWhenFramed_ = false;
    QEventLoop* modalLoop_ = nullptr;
    TModalResult modalResult_ = TModalResult::mrNone;
};
