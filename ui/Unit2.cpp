/*
 * Builds the About window and supplies its placement and text. The constructor creates a read-only
 * centred memo holding AboutLines, then a lowered panel carrying the Close button, and wires the
 * button's click to Close and the window's show event to FormShow, which focuses that button.
 */
#include "ui/Unit2.h"

TForm2* Form2 = nullptr;

// Worked example: a main window at (-20, 100) on a 1920-wide screen gives left -10, raised to 10,
// and top 150; on a 500-wide screen the 600-pixel rule then sets left to -100.
QPoint AboutWindowPosition(int mainLeft, int mainTop, int screenWidth) {
    int left = mainLeft + 10;
    if (left < 10)
        left = 10;
    const int top = mainTop + 50;
    // Keep 600 pixels free to the right of the window; on a narrow screen this may
    // push it left of 10, or off the screen's left edge.
    if (screenWidth < left + 600)
        left = screenWidth - 600;
    return {left, top};
}

QStringList AboutLines() {
    return {
        QStringLiteral("Custom character designer for the "),
        QStringLiteral("HITACHI HD44780U "),
        QStringLiteral("(Dot Matrix Liquid Crystal Display Controller/Driver) "),
        QStringLiteral("when used  with the Arduino Microcontroller."),
        QString(),
        QString(),
        QString(),
        QString(),
    };
}

TForm2::TForm2() {
    setObjectName(QStringLiteral("Form2"));
    SetFont({QStringLiteral("Arial Narrow"), 11, clWindowText});
    SetCaption(QStringLiteral("About"));
    SetClientSize(367, 226);
    SetColor(clBtnFace);

    Memo1 = new TMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    SetDesignBounds(Memo1, 4, 8, 357, 149);
    Memo1->SetFont({QStringLiteral("Arial Rounded MT Bold"), 13, clBlack});
    Memo1->SetColor(clInfoBk);
    Memo1->SetReadOnly(true);
    Memo1->SetAlignment(TAlignment::taCenter);
    Memo1->SetLines(AboutLines());
    SetTabOrder(Memo1, 0);

    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    SetDesignBounds(Panel2, 4, 160, 361, 61);
    Panel2->SetColor(clBtnFace);
    Panel2->SetBevels(TBevelCut::bvLowered, TBevelCut::bvNone);
    SetTabOrder(Panel2, 1);

    Button1 = new TButton(Panel2);
    Button1->setObjectName(QStringLiteral("Button1"));
    SetDesignBounds(Button1, 144, 16, 75, 25);
    Button1->SetCaption(QStringLiteral("Close"));
    SetTabOrder(Button1, 0);
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };

    OnShow = [this](TObject* sender) { FormShow(sender); };
}

void TForm2::FormShow(TObject*) {
    // Runs on every show, so focus lands on Close rather than on the memo, which is first in tab
    // order.
    Button1->setFocus(Qt::OtherFocusReason);
}

void TForm2::Button1Click(TObject*) {
    Close();
}
