#include "ui/AboutBox.h"
#include "ui/text.h"

#include <QApplication>
#include <QScreen>

#include <csignal>

int main(int argc, char *argv[])
{
    // A save that hits the file size limit must fail with an error, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexfold"));

    lexfold::ui::TLexfold window;
    lexfold::ui::TBrenvik about(&window);
    window.setAboutWindow(&about);

    if (const QScreen *screen = window.screen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - window.rect().center());
    }
    window.show();
    return QApplication::exec();
}
