// SPDX-FileCopyrightText: 2026 Brenvik Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ImageList.h"

// The images live in this library's resources, which a static library must register itself.
static void initImages()
{
    Q_INIT_RESOURCE(images);
}

static void initIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace lexfold::ui {

ImageList::ImageList()
{
    initImages();
    for (const char *file : {"0-load", "1-save", "2-exit", "3-active-on", "4-about",
                             "5-copy-selection", "6-copy-all", "7-active-off", "8-advanced"}) {
        icons_.append(QIcon(QStringLiteral(":/images/%1.png").arg(QLatin1String(file))));
    }
}

QIcon applicationIcon()
{
    initIcons();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace lexfold::ui
