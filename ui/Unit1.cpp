#include "ui/Unit1.h"

#include "platform/ExePath.h"
#include "platform/IniFiles.h"
#include "schemes/ColorText.h"
#include "schemes/Schemes.h"
#include "settings/SettingsFile.h"
#include "ui/Unit1Design.h"
#include "ui/Unit2.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

TForm1* Form1 = nullptr;
TRowValues RowValues{};
TColor BackColor = 0;
TColor TextColor = 0;
std::string IniFileName;

namespace {

using namespace Unit1Design;

const TFontSpec kWindowFont{QStringLiteral("Arial Narrow"), 11, clWindowText};

struct TSchemeButtonDesign {
    TRadioButton* TForm1::*Member;
    void (TForm1::*Handler)(TObject*);
    int Top;
    int Width;
    int TabOrder;
};

// RadioButton1 .. RadioButton7; the captions come from the scheme table.
const std::array<TSchemeButtonDesign, kSchemes.size()> kSchemeButtonDesigns{{
    {&TForm1::RadioButton1, &TForm1::RadioButton1Click, 228, 93, 4},
    {&TForm1::RadioButton2, &TForm1::RadioButton2Click, 248, 113, 5},
    {&TForm1::RadioButton3, &TForm1::RadioButton3Click, 168, 113, 8},
    {&TForm1::RadioButton4, &TForm1::RadioButton4Click, 268, 101, 9},
    {&TForm1::RadioButton5, &TForm1::RadioButton5Click, 188, 113, 10},
    {&TForm1::RadioButton6, &TForm1::RadioButton6Click, 288, 113, 11},
    {&TForm1::RadioButton7, &TForm1::RadioButton7Click, 208, 113, 12},
}};

} // namespace

TForm1::TForm1() {
    setObjectName(QStringLiteral("Form1"));
    SetFont(kWindowFont);
    SetCaption(QStringLiteral("Glyphkiln"));
    SetClientSize(411, 420);
    SetColor(clBtnFace);
    SetDesktopCenter(true);
    BuildControls();
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
}

TShape* TForm1::ShapeNumber(int number) const {
    return this->*kShapeMembers.at(number - 1);
}

TSchemeButtons TForm1::SchemeButtons() const {
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6, RadioButton7};
}

void TForm1::BuildGrid() {
    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SetDesignBounds(Panel1, 8, 8, 201, 289);
    Panel1->SetColor(clBtnFace);
    Panel1->SetBevels(TBevelCut::bvLowered, TBevelCut::bvRaised);
    SetTabOrder(Panel1, 0);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const int number = GridShapeNumber(row, col);
            auto* cell = new TShape(Panel1);
            cell->setObjectName(QStringLiteral("Shape%1").arg(number));
            SetDesignBounds(cell, 20 + 32 * col, 16 + 32 * row, 29, 29);
            cell->SetBrushColor(clBlue);
            cell->SetPenColor(clBlack);
            cell->Tag = ColumnWeight(col);
            const TRowHandler handler = kRowHandlers[row].Handler;
            cell->OnMouseUp = [this, handler](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                              int y) { (this->*handler)(sender, button, shift, x, y); };
            this->*kShapeMembers[number - 1] = cell;
            gridCells_[row][col] = cell;
        }
    }
}

void TForm1::BuildPreview() {
    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    SetDesignBounds(Panel2, 244, 88, 129, 65);
    Panel2->SetColor(clBlue);
    Panel2->SetBevels(TBevelCut::bvLowered, TBevelCut::bvNone);
    SetTabOrder(Panel2, 3);
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const int number = PreviewShapeNumber(row, col);
            auto* cell = new TShape(Panel2);
            cell->setObjectName(QStringLiteral("Shape%1").arg(number));
            SetDesignBounds(cell, 50 + 5 * col, 10 + 5 * row, 4, 4);
            cell->SetBrushColor(clBlue);
            cell->SetPenColor(clBlack);
            this->*kShapeMembers[number - 1] = cell;
            previewCells_[row][col] = cell;
        }
    }
}

void TForm1::BuildControls() {
    auto makeLabel = [this](const char* name, int left, int top, const QString& caption) {
        auto* label = new TLabel(this);
        label->setObjectName(QLatin1String(name));
        label->move(Scaled(left), Scaled(top));
        label->SetCaption(caption);
        return label;
    };
    auto makeButton = [this](const char* name, int left, const QString& caption, int tabOrder,
                             void (TForm1::*handler)(TObject*)) {
        auto* button = new TButton(this);
        button->setObjectName(QLatin1String(name));
        SetDesignBounds(button, left, 384, 75, 25);
        button->SetCaption(caption);
        SetTabOrder(button, tabOrder);
        button->OnClick = [this, handler](TObject* sender) { (this->*handler)(sender); };
        return button;
    };

    Label2 = makeLabel("Label2", 8, 312, QStringLiteral("Data to program character array"));
    Label1 = makeLabel("Label1", 264, 8, QStringLiteral("Arduino"));
    Label1->SetFont({QStringLiteral("Arial Rounded MT Bold"), 21, clNavy});
    Label3 = makeLabel("Label3", 240, 36, QStringLiteral("Character name:"));

    BuildGrid();
    Button1 = makeButton("Button1", 12, QStringLiteral("Copy"), 1, &TForm1::Button1Click);

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    SetDesignBounds(Memo1, 6, 328, 397, 45);
    Memo1->SetFont({QStringLiteral("Courier New"), 12, clBlack});
    Memo1->SetColor(clWindow);
    Memo1->SetReadOnly(true);
    SetTabOrder(Memo1, 2);

    BuildPreview();

    for (std::size_t i = 0; i < kSchemeButtonDesigns.size(); ++i) {
        const TSchemeButtonDesign& design = kSchemeButtonDesigns[i];
        auto* button = new TRadioButton(this);
        button->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        SetDesignBounds(button, 248, design.Top, design.Width, 17);
        button->SetCaption(
            QString::fromUtf8(kSchemes[i].Caption.data(), static_cast<int>(kSchemes[i].Caption.size())));
        SetTabOrder(button, design.TabOrder);
        this->*design.Member = button;
    }
    RadioButton1->SetFont({QStringLiteral("Arial Narrow"), 11, clBlack});
    RadioButton1->SetColor(clBtnFace);
    // Designed state: the first scheme is selected before any handler is attached.
    RadioButton1->SetChecked(true);
    for (const TSchemeButtonDesign& design : kSchemeButtonDesigns) {
        const auto handler = design.Handler;
        (this->*design.Member)->OnClick = [this, handler](TObject* sender) { (this->*handler)(sender); };
    }

    Button3 = makeButton("Button3", 320, QStringLiteral("About..."), 6, &TForm1::Button3Click);

    Edit1 = new TEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SetDesignBounds(Edit1, 243, 52, 129, 23);
    Edit1->SetColor(clWindow);
    SetTabOrder(Edit1, 7);
    Edit1->OnChange = [this](TObject* sender) { Edit1Change(sender); };

    Button2 = makeButton("Button2", 168, QStringLiteral("Clear"), 13, &TForm1::Button2Click);
}

// --- Start-up and close

void TForm1::FormCreate(TObject*) {
    RowValues.fill(0);
    IniFileName = IniFileNameFor(ExecutablePath());
    const std::string section(kSettingsSection);
    const TSchemeButtons buttons = SchemeButtons();
    {
        const TIniFile ini(IniFileName);
        // Not a plain read of seven values: each flag is applied before the next is read, and selecting a
        // button runs its scheme at once, against the colours of that moment (the stored colours are read
        // only afterwards). So of several set flags the last wins, and the last four schemes keep the
        // stored pair that is read next.
        for (std::size_t i = 0; i < kFlagKeys.size(); ++i) {
            const std::string text = ini.ReadString(section, std::string(kFlagKeys[i].Name), std::string());
            buttons[i]->SetChecked(ReadFlag(text, kFlagKeys[i].Default));
        }
        // An unreadable colour is reported, then its default stands, so that start-up
        // still ends with a usable pair, every cell unlit and the line shown.
        auto readColor = [&](const TColorKey& key) {
            const std::string defaultText(key.Default);
            const std::string text = ini.ReadString(section, std::string(key.Name), defaultText);
            TColor color = TextToColor(defaultText);
            DispatchEvent([&] { color = TextToColor(text); });
            return color;
        };
        BackColor = readColor(kBackColorKey);
        TextColor = readColor(kTextColorKey);
    }
    // A pair of equal colours would make lit and unlit look alike and let the row
    // values run past 31: fall back to the default pair.
    if (BackColor == TextColor) {
        BackColor = TextToColor(std::string(kBackColorKey.Default));
        TextColor = TextToColor(std::string(kTextColorKey.Default));
    }
    // Only the first three schemes are applied again, overriding the stored pair with their own; the
    // other four keep the stored pair. Settings files in use rely on this, so it is no loop over all seven.
    if (RadioButton1->Checked())
        RadioButton1Click(RadioButton1);
    if (RadioButton2->Checked())
        RadioButton2Click(RadioButton2);
    if (RadioButton3->Checked())
        RadioButton3Click(RadioButton3);
    // Fills only: the outlines keep their design (or what a scheme applied above gave the preview).
    for (int number = 1; number <= 80; ++number)
        ShapeNumber(number)->SetBrushColor(BackColor);
    RefreshOutput();
}

void TForm1::FormCloseQuery(TObject*, bool&) {
    const std::string section(kSettingsSection);
    const TSchemeButtons buttons = SchemeButtons();
    TIniFile ini(IniFileName);
    for (std::size_t i = 0; i < kFlagKeys.size(); ++i)
        ini.WriteString(section, std::string(kFlagKeys[i].Name),
                        std::string(FlagText(buttons[i]->Checked())));
    ini.WriteString(section, std::string(kBackColorKey.Name), ColorToText(BackColor));
    ini.WriteString(section, std::string(kTextColorKey.Name), ColorToText(TextColor));
    // The nine keys reach the file together or not at all.
    ini.UpdateFile();
}

// --- The grid

void TForm1::ToggleCell(int Row, TShape* Cell) {
    const TToggled toggled = Toggled(Cell->BrushColor(), RowValues[Row], Cell->Tag, BackColor, TextColor);
    Cell->SetBrushColor(toggled.Fill);
    RowValues[Row] = toggled.RowValue;
    RefreshOutput();
}

void TForm1::Shape1MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    ToggleCell(0, static_cast<TShape*>(Sender));
}
void TForm1::Shape10MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    ToggleCell(1, static_cast<TShape*>(Sender));
}
void TForm1::Shape15MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    ToggleCell(2, static_cast<TShape*>(Sender));
}
void TForm1::Shape20MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    ToggleCell(3, static_cast<TShape*>(Sender));
}
void TForm1::Shape28MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    ToggleCell(4, static_cast<TShape*>(Sender));
}
void TForm1::Shape32MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    ToggleCell(5, static_cast<TShape*>(Sender));
}
void TForm1::Shape37MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    ToggleCell(6, static_cast<TShape*>(Sender));
}
void TForm1::Shape40MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    ToggleCell(7, static_cast<TShape*>(Sender));
}

void TForm1::Button2Click(TObject*) {
    // Unlike the start-up and the schemes, "Clear" also paints every outline, the grid's included: from
    // here on the grid cells show no border until the program ends.
    for (int number = 1; number <= 80; ++number) {
        TShape* cell = ShapeNumber(number);
        cell->SetBrushColor(BackColor);
        cell->SetPenColor(BackColor);
    }
    RowValues.fill(0);
    RefreshOutput();
}

// --- Output

void TForm1::RefreshOutput() {
    const std::string line = DeclarationLine(Edit1->Text().toStdString(), RowValues);
    Memo1->SetText(QString::fromStdString(line));
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const TColor fill = gridCells_[row][col]->BrushColor();
            TShape* preview = previewCells_[row][col];
            preview->SetBrushColor(fill);
            preview->SetPenColor(fill);
        }
    }
}

void TForm1::Edit1Change(TObject*) {
    RefreshOutput();
}

void TForm1::Button1Click(TObject*) {
    Memo1->SelectAll();
    Memo1->CopyToClipboard();
}

// --- Schemes

void TForm1::ApplyScheme(TColor NewBack, TColor NewText) {
    const TColor oldBack = BackColor;
    const TColor oldText = TextColor;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            TShape* grid = gridCells_[row][col];
            grid->SetBrushColor(RecolouredFill(grid->BrushColor(), oldBack, oldText, NewBack, NewText));
            TShape* preview = previewCells_[row][col];
            const TColor fill = RecolouredFill(preview->BrushColor(), oldBack, oldText, NewBack, NewText);
            preview->SetBrushColor(fill);
            preview->SetPenColor(fill);
        }
    }
    Panel2->SetColor(NewBack);
    BackColor = NewBack;
    TextColor = NewText;
}

// Only the first scheme's handler refreshes the output, as the window was designed. The others need none:
// ApplyScheme recolours the preview itself and the line shows no colour.
void TForm1::RadioButton1Click(TObject*) {
    ApplyScheme(kSchemes[0].Back, kSchemes[0].Text);
    RefreshOutput();
}
void TForm1::RadioButton2Click(TObject*) {
    ApplyScheme(kSchemes[1].Back, kSchemes[1].Text);
}
void TForm1::RadioButton3Click(TObject*) {
    ApplyScheme(kSchemes[2].Back, kSchemes[2].Text);
}
void TForm1::RadioButton4Click(TObject*) {
    ApplyScheme(kSchemes[3].Back, kSchemes[3].Text);
}
void TForm1::RadioButton5Click(TObject*) {
    ApplyScheme(kSchemes[4].Back, kSchemes[4].Text);
}
void TForm1::RadioButton6Click(TObject*) {
    ApplyScheme(kSchemes[5].Back, kSchemes[5].Text);
}
void TForm1::RadioButton7Click(TObject*) {
    ApplyScheme(kSchemes[6].Back, kSchemes[6].Text);
}

// --- About

void TForm1::Button3Click(TObject*) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->geometry().width() : 0;
    Form2->move(AboutWindowPosition(Left(), Top(), screenWidth));
    Form2->ShowModal();
}
