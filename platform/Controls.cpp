/*
 * Implements the form library's controls on Qt widgets, plus free helpers that keep a widget's tab
 * order and tab stop as dynamic properties. Every event handler a control runs goes through
 * DispatchEvent, which hands it to the application's Dispatch when one exists, so a failing
 * handler is reported rather than escaping into Qt. Keyboard moves between controls go through the
 * owning TForm's SelectNext, which reads the properties set here. TPanel hit-tests mouse releases
 * for its TShape children, which ignore the mouse themselves. TMemo keeps its whole text apart
 * from the document and shows only the start of a long text until the box is used.
 */
#include "platform/Controls.h"

#include "platform/Application.h"
#include "platform/Forms.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QValidator>

namespace {

// A widget without the TabOrder property reads as -1 in TabOrderOf and is left out of the form's
// tab order list.
constexpr const char* kTabOrderProperty = "TabOrder";
constexpr const char* kTabStopProperty = "TabStop";

// Null when the control's top-level window is not a TForm, for example before the control is
// placed on a form.
TForm* FormOf(const QWidget* control) {
    return qobject_cast<TForm*>(control->window());
}

// Arrow keys step through the tab order without regard to tab stops.
bool HandleArrowKey(QWidget* control, QKeyEvent* event) {
    // An arrow with Ctrl or Alt is left to the control's own handling. Shift alone still moves the
    // focus.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    bool forward;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        forward = true;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        forward = false;
        break;
    default:
        return false;
    }
    // The key counts as handled even without a form, so the arrow never reaches the control's
    // default handling. Tab stops are ignored here, so unchecked radio buttons can be reached; the
    // Tab focus reason then checks them.
    if (TForm* form = FormOf(control))
        form->SelectNext(control, forward, false);
    return true;
}

// A single-line edit keeps one line: text that arrives with line breaks (a paste, a drop, a program's
// text) keeps only its first line, as the system's single-line edit control does with a paste.
class TSingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Each pass cuts one stretch that starts at the first line break, until none is left, so the
    // answer is always Acceptable. Example: pasting "\ncd" between "ab" and "ef" gives "ab\ncdef"
    // with the cursor at 5; the break at 2 is before the cursor, so 2..5 goes, leaving "abef" with
    // the cursor at 2. A break at or after the cursor cuts everything to the end.
    State validate(QString& input, int& position) const override {
        for (qsizetype lineBreak = FirstLineBreak(input); lineBreak >= 0; lineBreak = FirstLineBreak(input)) {
            // What was just inserted ends at the cursor: its text from the first line break on goes.
            const qsizetype end = lineBreak < position ? position : input.size();
            input.remove(lineBreak, end - lineBreak);
            position = static_cast<int>(lineBreak);
        }
        return Acceptable;
    }

private:
    // Line feed, vertical tab, form feed, carriage return, U+0085 and the Unicode line and
    // paragraph separators all count as breaks; -1 when there is none.
    static qsizetype FirstLineBreak(const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            switch (text[i].unicode()) {
            case u'\n':
            case u'\v':
            case u'\f':
            case u'\r':
            case 0x0085:
            case 0x2028:
            case 0x2029:
                return i;
            default:
                break;
            }
        }
        return -1;
    }
};

// The colour is resolved against the application palette rather than the control's own.
void ApplyPaletteColor(QWidget* control, QPalette::ColorRole role, TColor color) {
    QPalette palette = control->palette();
    palette.setColor(role, ToQColor(color, QGuiApplication::palette()));
    control->setPalette(palette);
}

// The text colour goes into the Active and Inactive groups of three text roles, so it holds
// whether or not the window is active. The Disabled group is left as the style has it.
void ApplyFont(QWidget* control, const TFontSpec& font) {
    control->setFont(ToQFont(font));
    QPalette palette = control->palette();
    const QColor text = ToQColor(font.Color, QGuiApplication::palette());
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Active, role, text), palette.setColor(QPalette::Inactive, role, text);
    control->setPalette(palette);
}

// Any other button, extra buttons included, is reported as the left one.
TMouseButton ToMouseButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

// The flags are combined bitwise. Example: Shift and Ctrl with the left button held give 1|4|8 =
// 13.
TShiftState ToShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

} // namespace

// With no application object the handler runs directly: an exception reaches the caller, and the
// result is true.
bool DispatchEvent(const std::function<void()>& handler) {
    if (Application != nullptr)
        return Application->Dispatch(handler);
    handler();
    return true;
}

// Each of the four values is scaled and rounded on its own, so an edge can land a pixel away from
// scaling the sum. Example: at scale 1.5, left 1 and width 1 each become 2, ending at 4, while
// Scaled(2) is 3.
void SetDesignBounds(QWidget* control, int left, int top, int width, int height) {
    const TForm* form = FormOf(control);
    if (form == nullptr || form->LayoutScale() == 1.0) {
        control->setGeometry(left, top, width, height);
        return;
    }
    control->setGeometry(form->Scaled(left), form->Scaled(top), form->Scaled(width), form->Scaled(height));
}

int TabOrderOf(const QWidget* control) {
    const QVariant order = control->property(kTabOrderProperty);
    // A property that is present but not a number reads as 0 here.
    return order.isValid() ? order.toInt() : -1;
}

void SetTabOrder(QWidget* control, int order) {
    control->setProperty(kTabOrderProperty, order);
}

bool TabStopOf(const QWidget* control) {
    // A missing property reads as false.
    return control->property(kTabStopProperty).toBool();
}

void SetTabStop(QWidget* control, bool tabStop) {
    control->setProperty(kTabStopProperty, tabStop);
    // A NoFocus control stays unfocusable. Any other control gets StrongFocus (Tab and click) or
    // ClickFocus (click only).
    if (control->focusPolicy() != Qt::NoFocus)
        control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

// isVisibleTo checks only the path up to the window, so this works before the form itself is
// shown. isEnabled is also false when an ancestor is disabled.
bool CanTakeFocus(const QWidget* control) {
    return control->focusPolicy() != Qt::NoFocus && control->isVisibleTo(control->window()) &&
           control->isEnabled();
}

// --- TShape

TShape::TShape(QWidget* parent) : QWidget(parent) {
    // Presses and releases fall through to the parent TPanel, which finds the shape with ShapeAt.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // paintEvent covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TShape::SetBrushColor(TColor color) {
    if (color == brushColor_)
        return;
    brushColor_ = color;
    update();
}

void TShape::SetPenColor(TColor color) {
    if (color == penColor_)
        return;
    penColor_ = color;
    update();
}

// Called by TPanel with coordinates relative to this shape.
void TShape::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp)
        DispatchEvent([&] { OnMouseUp(this, button, shift, x, y); });
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& palette = this->palette();
    const QRect whole = rect();
    // The whole rectangle is filled with the pen colour and the interior inset by one pixel with
    // the brush, so a shape 2 pixels or less across is outline only.
    painter.fillRect(whole, ToQColor(penColor_, palette));
    if (whole.width() > 2 && whole.height() > 2)
        painter.fillRect(whole.adjusted(1, 1, -1, -1), ToQColor(brushColor_, palette));
}

// --- TPanel

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::SetColor(TColor color) {
    if (color == color_)
        return;
    color_ = color;
    update();
}

// Always repaints, unlike SetColor.
void TPanel::SetBevels(TBevelCut outer, TBevelCut inner) {
    bevelOuter_ = outer;
    bevelInner_ = inner;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& palette = this->palette();
    QRect area = rect();
    // Bevels are one-pixel lines over the fill. A drawn bevel shrinks the area by a pixel on every
    // side, so the inner bevel sits inside the outer one. bvNone leaves the area unchanged.
    painter.fillRect(area, ToQColor(color_, palette));
    const QColor shadow = ToQColor(clBtnShadow, palette);
    const QColor highlight = ToQColor(clBtnHighlight, palette);
    auto drawBevel = [&](TBevelCut cut) {
        if (cut == TBevelCut::bvNone)
            return;
        // Lowered puts the shadow at the top and left; raised swaps the two colours.
        const QColor& topLeft = cut == TBevelCut::bvLowered ? shadow : highlight;
        const QColor& bottomRight = cut == TBevelCut::bvLowered ? highlight : shadow;
        painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), topLeft);
        painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), topLeft);
        // QRect's bottom() and right() are the last pixel row and column, top+height-1 and
        // left+width-1.
        painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), bottomRight);
        painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), bottomRight);
        area.adjust(1, 1, -1, -1);
    };
    drawBevel(bevelOuter_);
    drawBevel(bevelInner_);
}

// Only direct children are tested. Walking from the end of the children list makes the later of
// two overlapping shapes win. The position is in panel coordinates, as child geometry is.
TShape* TPanel::ShapeAt(QPoint position) const {
    const QObjectList& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* shape = dynamic_cast<TShape*>(*it);
        if (shape != nullptr && shape->isVisible() && shape->geometry().contains(position))
            return shape;
    }
    return nullptr;
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    // A left press captures even when no shape is under it; captureControl_ is then null and the
    // matching release goes nowhere.
    if (event->button() == Qt::LeftButton) {
        leftCaptured_ = true;
        captureControl_ = ShapeAt(event->position().toPoint());
    }
    // Accepting keeps the press from passing on to the form.
    event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // Releases of other buttons, and left releases with no captured press, go to the shape under
    // the pointer now.
    TShape* target = ShapeAt(position);
    if (event->button() == Qt::LeftButton && leftCaptured_) {
        target = captureControl_;
        leftCaptured_ = false;
        captureControl_ = nullptr;
    }
    event->accept();
    if (target == nullptr)
        return;
    // Under capture the point can lie outside the target, negative or past its size.
    const QPoint local = position - target->pos();
    // On a release Qt's buttons() no longer includes the released button.
    target->MouseUp(ToMouseButton(event->button()), ToShiftState(event->modifiers(), event->buttons()),
                    local.x(), local.y());
}

// --- TLabel

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Captions are never read as markup, so characters such as "<" show as typed.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    // The label resizes to fit the new text.
    adjustSize();
}

void TLabel::SetFont(const TFontSpec& font) {
    ApplyFont(this, font);
    adjustSize();
}

// --- TButton

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Enter typed in another control does not press this button; Enter works only while the button
    // has focus, through keyPressEvent.
    setAutoDefault(false);
    setDefault(false);
    SetTabStop(this, true);
    // clicked fires for a mouse click, for Space, and for the click() that Enter triggers, so each
    // runs OnClick the same way.
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            DispatchEvent([this] { OnClick(this); });
    });
}

void TButton::SetFont(const TFontSpec& font) {
    ApplyFont(this, font);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // Return or the keypad's Enter, with no Shift, Ctrl or Alt held.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    // Arrows move the focus and are not passed to QPushButton.
    if (HandleArrowKey(this, event))
        return;
    QPushButton::keyPressEvent(event);
}

// --- TRadioButton

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent) {
    setCheckable(true);
    // Exclusivity comes from SetChecked over the siblings, not from Qt.
    setAutoExclusive(false);
    setFocusPolicy(Qt::ClickFocus);
    SetTabStop(this, false);
    // A click on a checked button changes nothing, so OnClick does not run again.
    connect(this, &QAbstractButton::clicked, this, [this] { SetChecked(true); });
}

void TRadioButton::SetFont(const TFontSpec& font) {
    ApplyFont(this, font);
}

void TRadioButton::SetColor(TColor color) {
    ApplyPaletteColor(this, QPalette::Window, color);
    // Without background filling, the Window colour would not be painted behind the button.
    setAutoFillBackground(true);
}

void TRadioButton::SetChecked(bool checked) {
    // Returning when the state does not change means OnClick runs only when a button actually
    // becomes checked.
    if (checked == isChecked())
        return;
    setChecked(checked);
    // Only the checked button of a group is a tab stop.
    SetTabStop(this, checked);
    // Unchecking neither touches the siblings nor runs OnClick.
    if (!checked)
        return;
    if (QWidget* parent = parentWidget()) {
        // Only direct children of the same parent form a group, so buttons on different panels are
        // separate groups.
        for (QObject* sibling : parent->children()) {
            auto* other = dynamic_cast<TRadioButton*>(sibling);
            if (other != nullptr && other != this && other->isChecked()) {
                // Qt's setChecked is used here, so the button being unchecked runs no handler.
                other->setChecked(false);
                SetTabStop(other, false);
            }
        }
    }
    if (OnClick)
        DispatchEvent([this] { OnClick(this); });
}

// Qt's click would toggle the state; here a click only emits clicked, which checks the button
// through SetChecked.
void TRadioButton::nextCheckState() {
    // A click never unchecks; checking goes through SetChecked.
}

// The whole widget, caption and padding included, answers a click, not only the area the style
// reports.
bool TRadioButton::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void TRadioButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Tab, Backtab and a plain setFocus() check the button; a mouse focus does not, since the
    // click checks it; a window becoming active again does not either, so the choice stays as it
    // was. Arrow moves arrive as Tab or Backtab.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason)
        SetChecked(true);
}

void TRadioButton::keyPressEvent(QKeyEvent* event) {
    if (HandleArrowKey(this, event))
        return;
    QRadioButton::keyPressEvent(event);
}

// --- TEdit

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    SetTabStop(this, true);
    // Parented to the edit, the validator is deleted with it.
    setValidator(new TSingleLineValidator(this));
    // textChanged fires for the program's setText as well as for the user's edits.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            DispatchEvent([this] { OnChange(this); });
    });
}

void TEdit::SetFont(const TFontSpec& font) {
    ApplyFont(this, font);
}

void TEdit::SetColor(TColor color) {
    ApplyPaletteColor(this, QPalette::Base, color);
}

// --- TMemo

TMemo::TMemo(QWidget* parent) : QTextEdit(parent) {
    // Pastes and drops arrive as plain text.
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    setFrameShape(QFrame::StyledPanel);
    SetTabStop(this, true);
    document()->setDocumentMargin(1);
}

// Characters of a long text that the box shows until it is used: many more than its lines can hold (the
// main window's output box shows three lines of about 40). The lines shown are laid out as they would be
// with the whole text; only lines far below, out of sight, differ.
constexpr qsizetype kShownStart = 1024;

// A box that has the focus shows the whole text at once.
void TMemo::SetText(const QString& text) {
    text_ = text;
    ShowText(hasFocus());
}

void TMemo::ShowText(bool whole) {
    // Sizes count UTF-16 units, so a text is cut only when it is longer than 1024 units and the
    // box is not in use.
    cut_ = !whole && text_.size() > kShownStart;
    qsizetype shown = cut_ ? kShownStart : text_.size();
    // A surrogate pair is never split: when unit 1024 is a high surrogate, 1023 units are shown.
    if (cut_ && text_[shown - 1].isHighSurrogate())
        --shown;
    // setPlainText resets the block formats, so the alignment is applied again.
    setPlainText(cut_ ? text_.left(shown) : text_);
    SetAlignment(alignment_);
}

// Does nothing once the whole text is shown, so further use of the box adds no layout work.
void TMemo::ShowWhole() {
    if (cut_)
        ShowText(true);
}

void TMemo::focusInEvent(QFocusEvent* event) {
    // The whole text is put in before the base handler places the caret.
    ShowWhole();
    QTextEdit::focusInEvent(event);
}

void TMemo::mousePressEvent(QMouseEvent* event) {
    // The whole text goes in first, so the click lands on the text that stays.
    ShowWhole();
    QTextEdit::mousePressEvent(event);
}

void TMemo::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls the whole text, not its start.
    ShowWhole();
    QTextEdit::wheelEvent(event);
}

void TMemo::SetLines(const QStringList& lines) {
    // Lines are joined with "\n" and no break is added after the last.
    SetText(lines.join(QLatin1Char('\n')));
}

void TMemo::SetFont(const TFontSpec& font) {
    ApplyFont(this, font);
    // The inactive selection colours are copied from Base and Text, so they are copied again
    // whenever a font or colour change resets those roles.
    HideSelectionWithoutFocus();
}

void TMemo::SetColor(TColor color) {
    ApplyPaletteColor(this, QPalette::Base, color);
    HideSelectionWithoutFocus();
}

void TMemo::HideSelectionWithoutFocus() {
    // The text box draws its selection in the inactive colours while it lacks the
    // focus; making those the plain text colours shows the selection only with focus.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::Text));
    setPalette(palette);
}

// The alignment is stored so that ShowText can apply it again after each new text.
void TMemo::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    QTextOption option = document()->defaultTextOption();
    // Every value except taCenter aligns left.
    const Qt::Alignment horizontal = alignment == TAlignment::taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    // Setting the option the document already has would only lay the text out again,
    // at every refresh of the text.
    if (option.alignment() != horizontal) {
        option.setAlignment(horizontal);
        document()->setDefaultTextOption(option);
    }
    // Merging the alignment into every existing block keeps their other format settings.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(option.alignment());
    cursor.mergeBlockFormat(format);
}

void TMemo::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly);
    // A read-only box can still be selected with mouse and keyboard, so its text can be copied.
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QString TMemo::SelText() const {
    const QTextCursor cursor = textCursor();
    QString text = cursor.selectedText();
    // Qt returns U+2029 between paragraphs; turning it into "\n" matches the line breaks in text_.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // A selection to the end of the start shown (Select All) runs on to the end of the text.
    const int shown = document()->characterCount() - 1;
    // characterCount includes the document's closing paragraph mark, so shown is the length of the
    // start shown. Example: a 5000-unit text showing 1024 units, all selected, returns those 1024
    // plus text_.mid(1024), so 5000 units in all.
    if (cut_ && cursor.hasSelection() && cursor.selectionEnd() == shown)
        text += text_.mid(shown);
    return text;
}

void TMemo::CopyToClipboard() {
    // The text goes to the clipboard, not to the mouse selection buffer.
    QGuiApplication::clipboard()->setText(SelText(), QClipboard::Clipboard);
}

// Qt's own copy and drag go through here, so they carry SelText too; Qt takes ownership of the
// returned object.
QMimeData* TMemo::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(SelText());
    return data;
}
