// The About window: a short description of the tool and a "Close" button.
#pragma once

#include "platform/Forms.h"

class TForm2 : public TForm {
public:
    TForm2();

    TMemo* Memo1;
    TPanel* Panel2;
    TButton* Button1;

    void FormShow(TObject* Sender);
    void Button1Click(TObject* Sender);
};

extern TForm2* Form2;

// Where "About..." puts the About window's outer top-left corner, from the main
// window's outer top-left corner and the primary screen's width.
QPoint AboutWindowPosition(int mainLeft, int mainTop, int screenWidth);

// The description, line by line.
QStringList AboutLines();
