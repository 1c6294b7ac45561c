// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo desktop tests: reads the pixels of an X screen from outside the
// program under test, as any other client on the desktop would.
//
// usage: xshot png X Y W H FILE   save the screen rectangle as a PNG file
//        xshot column X Y H       print the colour (#rrggbb) of each pixel of
//                                 the column from (X, Y) down, one a line
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTextStream>

namespace {

int Usage() {
    QTextStream(stderr) << "usage: xshot png X Y W H FILE | xshot column X Y H\n";
    return 2;
}

bool ToInts(const QStringList& texts, QList<int>& values) {
    for (const QString& text : texts) {
        bool ok = false;
        values.append(text.toInt(&ok));
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The whole screen, so the frame the window manager draws is in it too.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || args.isEmpty()) {
        return Usage();
    }
    QList<int> n;
    if (args[0] == QLatin1String("png") && args.size() == 6 && ToInts(args.mid(1, 4), n)) {
        const QImage image = screen->grabWindow(0, n[0], n[1], n[2], n[3]).toImage();
        return image.save(args[5], "PNG") ? 0 : 1;
    }
    if (args[0] == QLatin1String("column") && args.size() == 4 && ToInts(args.mid(1, 3), n)) {
        const QImage image = screen->grabWindow(0, n[0], n[1], 1, n[2]).toImage();
        QTextStream out(stdout);
        for (int y = 0; y < image.height(); ++y) {
            out << QColor(image.pixel(0, y)).name() << '\n';
        }
        return 0;
    }
    return Usage();
}
