// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/AboutBox.h"
#include "ui/Bytes.h"
#include "ui/ImageList.h"
#include "ui/text.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QScreen>

#include <csignal>
#include <cstdio>

// Reads the command line first and exits with 0 for help or version, or 2 for a usage error. Only
// then does it start the GUI, build the window and its about box, centre and show the window, and
// apply the optional directory and settings file before the event loop.
int main(int argc, char *argv[])
{
    // A save that hits the file size limit must fail with an error, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication::setApplicationName(QStringLiteral("Lexfold"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LEXFOLD_VERSION));

    // The command line is read before the window system is reached, so --help and --version
    // answer on a terminal without a display.
    QStringList arguments;
    // Every argument, the program name included, goes through argumentText, since parse takes the
    // program name as its first entry.
    for (int i = 0; i < argc; ++i) {
        arguments << lexfold::ui::argumentText(argv[i]);
    }
    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Lists DIRECTORY (default: the current directory) as text, live."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption settingsOption(
        {QStringLiteral("s"), QStringLiteral("settings")},
        QStringLiteral("Load the settings file FILE at start, as Load Settings does."),
        QStringLiteral("FILE"));
    options.addOptions({help, version, settingsOption});
    options.addPositionalArgument(QStringLiteral("DIRECTORY"),
                                  QStringLiteral("The directory to show and list."),
                                  QStringLiteral("[DIRECTORY]"));
    // Prints the message and a hint on stderr, and gives exit status 2.
    const auto usage = [](const QString &message) {
        std::fprintf(stderr, "lexfold: %s\nTry 'lexfold --help' for more information.\n",
                     qPrintable(message));
        return 2;
    };
    if (!options.parse(arguments)) {
        return usage(options.errorText());
    }
    if (options.isSet(help)) {
        // With no application object yet, the usage line holds a placeholder for the program name,
        // which is replaced by lexfold.
        std::fputs(qPrintable(options.helpText().replace(QStringLiteral("<executable_name>"),
                                                         QStringLiteral("lexfold"))),
                   stdout);
        return 0;
    }
    if (options.isSet(version)) {
        std::printf("lexfold %s\n", LEXFOLD_VERSION);
        return 0;
    }
    // Two or more directories are a usage error with status 2.
    if (options.positionalArguments().size() > 1) {
        return usage(QStringLiteral("only one DIRECTORY may be given"));
    }

    // The application object exists only from here, after every exit path that needs no display.
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.brenvik.Lexfold"));
    QApplication::setWindowIcon(lexfold::ui::applicationIcon());

    lexfold::ui::TLexfold window;
    // The about box has the window as parent; setAboutWindow lets the About command show it.
    lexfold::ui::TBrenvik about(&window);
    window.setAboutWindow(&about);

    // A window with no screen is left where it is; otherwise it is centred in the screen's
    // available area.
    if (const QScreen *screen = window.screen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - window.rect().center());
    }
    window.show();
    // Both steps use the OrReport forms, so a failure shows in the error box over the shown
    // window, and the program still starts.
    if (!options.positionalArguments().isEmpty()) {
        window.openDirectoryOrReport(
            lexfold::ui::argumentBytes(options.positionalArguments().constFirst()));
    }
    if (options.isSet(settingsOption)) {
        window.loadSettingsOrReport(lexfold::ui::argumentBytes(options.value(settingsOption)));
    }
    return QApplication::exec();
}
