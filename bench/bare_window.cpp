// The references for the start-up and memory figures: the least a Qt Widgets program
// does to show a window of Glyphkiln's client size, filled with the colour that the
// benchmark waits for; with --text it also shows one line of text, which brings in
// what drawing any text costs (the font configuration, a font, shaping).
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(411, 420);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto* label = new QLabel(QStringLiteral("byte <Array Name>[8] = {0, 0, 0, 0, 0, 0, 0, 0};"), &window);
        label->move(8, 330);
    }
    window.show();
    return QApplication::exec();
}
