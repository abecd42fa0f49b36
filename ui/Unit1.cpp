#include "ui/Unit1.h"

#include "platform/ExePath.h"
#include "platform/IniFiles.h"
#include "schemes/ColorText.h"
#include "schemes/Schemes.h"
#include "settings/SettingsFile.h"
#include "ui/Unit2.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

TForm1* Form1 = nullptr;
TRowValues RowValues{};
TColor BackColor = 0;
TColor TextColor = 0;
std::string IniFileName;

namespace {

using TShapeMember = TShape* TForm1::*;

// Shape1 .. Shape80 in number order.
constexpr std::array<TShapeMember, 80> kShapeMembers{{
    &TForm1::Shape1,  &TForm1::Shape2,  &TForm1::Shape3,  &TForm1::Shape4,  &TForm1::Shape5,
    &TForm1::Shape6,  &TForm1::Shape7,  &TForm1::Shape8,  &TForm1::Shape9,  &TForm1::Shape10,
    &TForm1::Shape11, &TForm1::Shape12, &TForm1::Shape13, &TForm1::Shape14, &TForm1::Shape15,
    &TForm1::Shape16, &TForm1::Shape17, &TForm1::Shape18, &TForm1::Shape19, &TForm1::Shape20,
    &TForm1::Shape21, &TForm1::Shape22, &TForm1::Shape23, &TForm1::Shape24, &TForm1::Shape25,
    &TForm1::Shape26, &TForm1::Shape27, &TForm1::Shape28, &TForm1::Shape29, &TForm1::Shape30,
    &TForm1::Shape31, &TForm1::Shape32, &TForm1::Shape33, &TForm1::Shape34, &TForm1::Shape35,
    &TForm1::Shape36, &TForm1::Shape37, &TForm1::Shape38, &TForm1::Shape39, &TForm1::Shape40,
    &TForm1::Shape41, &TForm1::Shape42, &TForm1::Shape43, &TForm1::Shape44, &TForm1::Shape45,
    &TForm1::Shape46, &TForm1::Shape47, &TForm1::Shape48, &TForm1::Shape49, &TForm1::Shape50,
    &TForm1::Shape51, &TForm1::Shape52, &TForm1::Shape53, &TForm1::Shape54, &TForm1::Shape55,
    &TForm1::Shape56, &TForm1::Shape57, &TForm1::Shape58, &TForm1::Shape59, &TForm1::Shape60,
    &TForm1::Shape61, &TForm1::Shape62, &TForm1::Shape63, &TForm1::Shape64, &TForm1::Shape65,
    &TForm1::Shape66, &TForm1::Shape67, &TForm1::Shape68, &TForm1::Shape69, &TForm1::Shape70,
    &TForm1::Shape71, &TForm1::Shape72, &TForm1::Shape73, &TForm1::Shape74, &TForm1::Shape75,
    &TForm1::Shape76, &TForm1::Shape77, &TForm1::Shape78, &TForm1::Shape79, &TForm1::Shape80,
}};

using TRowHandler = void (TForm1::*)(TObject*, TMouseButton, TShiftState, int, int);

// The OnMouseUp handler of each row, top to bottom.
constexpr std::array<TRowHandler, kRows> kRowHandlers{
    &TForm1::Shape1MouseUp,  &TForm1::Shape10MouseUp, &TForm1::Shape15MouseUp, &TForm1::Shape20MouseUp,
    &TForm1::Shape28MouseUp, &TForm1::Shape32MouseUp, &TForm1::Shape37MouseUp, &TForm1::Shape40MouseUp,
};

const TFontSpec kWindowFont{QStringLiteral("Arial Narrow"), 11, clWindowText};

struct TSchemeButtonDesign {
    TRadioButton* TForm1::*Member;
    void (TForm1::*Handler)(TObject*);
    int Top;
    int Width;
    int TabOrder;
};

// RadioButton1 .. RadioButton7; the captions come from the scheme table.
const std::array<TSchemeButtonDesign, 7> kSchemeButtonDesigns{{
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

std::array<TRadioButton*, 7> TForm1::SchemeButtons() const {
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
            const TRowHandler handler = kRowHandlers[row];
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
    const std::array<TRadioButton*, 7> buttons = SchemeButtons();
    {
        const TIniFile ini(IniFileName);
        // Each flag is applied before the next is read: a set flag selects its button,
        // which runs its scheme at once; a clear one only deselects.
        for (std::size_t i = 0; i < kFlagKeyCount; ++i) {
            const SettingKey& key = kSettingKeys[i];
            const std::string text = ini.ReadString(section, std::string(key.Name), std::string());
            buttons[static_cast<std::size_t>(key.ButtonIndex)]->SetChecked(ReadFlag(text, key.FlagDefault));
        }
        // An unreadable colour is reported, then its default stands, so that start-up
        // still ends with a usable pair, every cell unlit and the line shown.
        auto readColor = [&](const SettingKey& key) {
            const std::string defaultText(key.ColorDefault);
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
        BackColor = TextToColor(std::string(kBackColorKey.ColorDefault));
        TextColor = TextToColor(std::string(kTextColorKey.ColorDefault));
    }
    if (RadioButton1->Checked())
        RadioButton1Click(RadioButton1);
    if (RadioButton2->Checked())
        RadioButton2Click(RadioButton2);
    if (RadioButton3->Checked())
        RadioButton3Click(RadioButton3);
    for (int number = 1; number <= 80; ++number)
        ShapeNumber(number)->SetBrushColor(BackColor);
    RefreshOutput();
}

void TForm1::FormCloseQuery(TObject*, bool&) {
    const std::string section(kSettingsSection);
    const std::array<TRadioButton*, 7> buttons = SchemeButtons();
    TIniFile ini(IniFileName);
    for (std::size_t i = 0; i < kFlagKeyCount; ++i) {
        const SettingKey& key = kSettingKeys[i];
        const bool set = buttons[static_cast<std::size_t>(key.ButtonIndex)]->Checked();
        ini.WriteString(section, std::string(key.Name), std::string(FlagText(set)));
    }
    ini.WriteString(section, std::string(kBackColorKey.Name), ColorToText(BackColor));
    ini.WriteString(section, std::string(kTextColorKey.Name), ColorToText(TextColor));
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
