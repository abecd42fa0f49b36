// The form library's controls as Qt widgets: design-time names, properties and events.
#pragma once

#include "platform/Graphics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include <cstdint>
#include <functional>

using TObject = QObject;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TAlignment { taLeftJustify, taCenter };

// Properties every control has at design time. Positions and sizes are design
// pixels, scaled by the form's layout scale.
void SetDesignBounds(QWidget* control, int left, int top, int width, int height);
int TabOrderOf(const QWidget* control);
void SetTabOrder(QWidget* control, int order);
bool TabStopOf(const QWidget* control);
void SetTabStop(QWidget* control, bool tabStop);
// Whether keyboard navigation may move the focus to the control at all.
bool CanTakeFocus(const QWidget* control);

// Runs an event handler through the application's dispatch point; false when it failed
// (the failure has then been reported).
bool DispatchEvent(const std::function<void()>& handler);

// A plain rectangle: a 1-pixel outline in the pen colour around the brush colour.
// It takes no focus; mouse input reaches it through its container (TPanel).
class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent);

    TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(TColor color);
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color);
    std::int32_t Tag = 0;

    TMouseEvent OnMouseUp;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor brushColor_ = clWhite;
    TColor penColor_ = clBlack;
};

// A container with bevels. Graphic children (TShape) get their mouse input from it:
// a left press captures the control under the pointer, so its release goes there
// wherever the pointer went; other releases go to the control under the pointer.
class TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    void SetBevels(TBevelCut outer, TBevelCut inner);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TShape* ShapeAt(QPoint position) const;

    TColor color_ = clBtnFace;
    TBevelCut bevelOuter_ = TBevelCut::bvRaised;
    TBevelCut bevelInner_ = TBevelCut::bvNone;
    // Set by a left press: the release then goes to captureControl_, or to the panel
    // itself (no cell) when the press was not on a cell.
    bool leftCaptured_ = false;
    TShape* captureControl_ = nullptr;
};

// A caption sized to its text.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent);
    void SetCaption(const QString& caption);
    void SetFont(const TFontSpec& font);
};

// A push button: a click, Space or Enter while focused runs OnClick; the arrow keys
// move the focus to the previous or next control in tab order.
class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent);
    void SetCaption(const QString& caption) { setText(caption); }
    void SetFont(const TFontSpec& font);
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A scheme of radio buttons among the siblings of one parent: at most one is checked,
// and only the checked one is a tab stop. Checking an unchecked button (click, Space,
// the keyboard focus arriving on it, or SetChecked) unchecks the others and then runs
// its OnClick once; nothing else runs a handler.
class TRadioButton : public QRadioButton {
public:
    explicit TRadioButton(QWidget* parent);
    void SetCaption(const QString& caption) { setText(caption); }
    void SetFont(const TFontSpec& font);
    void SetColor(TColor color);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    TNotifyEvent OnClick;

protected:
    void nextCheckState() override;
    bool hitButton(const QPoint& position) const override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A single-line text field; OnChange runs on every change of its text, however made. Text with line
// breaks (pasted, say) keeps its first line only.
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);
    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    void SetFont(const TFontSpec& font);
    void SetColor(TColor color);
    TNotifyEvent OnChange;
};

// A multi-line text box: plain text only, optional read-only, word wrap, no scroll bars.
// A very long text shows only its start until the box is used (focus, mouse, wheel, selection): a
// box of this size cannot show more at once, and laying out all of it at every change costs too much.
class TMemo : public QTextEdit {
public:
    explicit TMemo(QWidget* parent);
    QString Text() const { return text_; }
    void SetText(const QString& text);
    void SetLines(const QStringList& lines);
    void SetFont(const TFontSpec& font);
    void SetColor(TColor color);
    void SetAlignment(TAlignment alignment);
    void SetReadOnly(bool readOnly);

    void SelectAll() { selectAll(); }
    // The selected text; a selection to the end of a long text's start shown runs on to its end.
    QString SelText() const;
    // Puts the selection on the clipboard as plain text.
    void CopyToClipboard();

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void HideSelectionWithoutFocus();
    // Puts the text into the document, whole or (long and the box not in use) its start only.
    void ShowText(bool whole);
    // The whole text in the document, before anything that can reach past its start.
    void ShowWhole();

    TAlignment alignment_ = TAlignment::taLeftJustify;
    QString text_;
    bool cut_ = false; // the document holds only the start of text_
};
