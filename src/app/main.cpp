#include "mainwindow.h"
#include "toolkitsetup.h"
#include "utf8locale.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    ensureUtf8CharacterType();
    QApplication app(argc, argv);
    setUpToolkit(app);
    QApplication::setApplicationName(QStringLiteral("ミルトカ"));
    QApplication::setApplicationVersion(QStringLiteral(MILTOKA_VERSION));

    MainWindow window;
    window.show();
    return app.exec();
}
