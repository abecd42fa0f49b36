// The main window: the character grid, its preview, the name field, the output line,
// the seven scheme buttons and the commands.
#pragma once

#include "model/Character.h"
#include "platform/Forms.h"
#include "schemes/Schemes.h"

#include <array>
#include <string>

// The scheme buttons in number order, RadioButton1 first: one for each scheme of kSchemes.
using TSchemeButtons = std::array<TRadioButton*, kSchemes.size()>;

class TForm1 : public TForm {
public:
    TForm1();

    TPanel* Panel1;
    TShape *Shape1, *Shape2, *Shape3, *Shape4, *Shape5, *Shape6, *Shape7, *Shape8, *Shape9, *Shape10;
    TShape *Shape11, *Shape12, *Shape13, *Shape14, *Shape15, *Shape16, *Shape17, *Shape18, *Shape19, *Shape20;
    TShape *Shape21, *Shape22, *Shape23, *Shape24, *Shape25, *Shape26, *Shape27, *Shape28, *Shape29, *Shape30;
    TShape *Shape31, *Shape32, *Shape33, *Shape34, *Shape35, *Shape36, *Shape37, *Shape38, *Shape39, *Shape40;
    TPanel* Panel2;
    TShape *Shape41, *Shape42, *Shape43, *Shape44, *Shape45, *Shape46, *Shape47, *Shape48, *Shape49, *Shape50;
    TShape *Shape51, *Shape52, *Shape53, *Shape54, *Shape55, *Shape56, *Shape57, *Shape58, *Shape59, *Shape60;
    TShape *Shape61, *Shape62, *Shape63, *Shape64, *Shape65, *Shape66, *Shape67, *Shape68, *Shape69, *Shape70;
    TShape *Shape71, *Shape72, *Shape73, *Shape74, *Shape75, *Shape76, *Shape77, *Shape78, *Shape79, *Shape80;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TButton* Button1;
    TButton* Button2;
    TButton* Button3;
    TMemo* Memo1;
    TEdit* Edit1;
    TRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6,
        *RadioButton7;

    void FormCreate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void Shape1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape10MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape15MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape20MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape28MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape32MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape37MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape40MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void RadioButton1Click(TObject* Sender);
    void RadioButton2Click(TObject* Sender);
    void RadioButton3Click(TObject* Sender);
    void RadioButton4Click(TObject* Sender);
    void RadioButton5Click(TObject* Sender);
    void RadioButton6Click(TObject* Sender);
    void RadioButton7Click(TObject* Sender);

    void ToggleCell(int Row, TShape* Cell);
    void RefreshOutput();
    void ApplyScheme(TColor NewBack, TColor NewText);

    // The grid cell and the preview cell at a row and column.
    TShape* GridCell(int row, int col) const { return gridCells_[row][col]; }
    TShape* PreviewCell(int row, int col) const { return previewCells_[row][col]; }
    // Shape1 .. Shape80 by number.
    TShape* ShapeNumber(int number) const;
    TSchemeButtons SchemeButtons() const;

private:
    void BuildGrid();
    void BuildPreview();
    void BuildControls();

    std::array<std::array<TShape*, kCols>, kRows> gridCells_{};
    std::array<std::array<TShape*, kCols>, kRows> previewCells_{};
};

extern TForm1* Form1;

// The state of the main window's unit, shared by its handlers.
extern TRowValues RowValues;
extern TColor BackColor;
extern TColor TextColor;
// Kept as the bytes the file system uses, so any folder name round-trips.
extern std::string IniFileName;
