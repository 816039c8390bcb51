#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setApplicationName(QStringLiteral("ミルトカ"));
    QApplication::setApplicationVersion(QStringLiteral("1.5"));

    Form1 window;
    window.show();
    return app.exec();
}
