// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo: the window icon built into the program is the PNG it is made from.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include "application.h"
#include "main_icon.h"

class TestIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtInIconIsThePng() {
        QImage png;
        QVERIFY(png.load(QStringLiteral(TERVALO_MAIN_ICON_PNG), "PNG"));
        png.convertTo(QImage::Format_ARGB32);
        const QImage built(reinterpret_cast<const uchar*>(kMainIconPixels), kMainIconWidth,
                           kMainIconHeight, QImage::Format_ARGB32);
        QCOMPARE(built, png);

        // And the icon every window gets shows those pixels, at their size.
        const ApplicationObject application;
        const QIcon icon = QGuiApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{png.size()});
        QCOMPARE(icon.pixmap(png.size()).toImage().convertToFormat(QImage::Format_ARGB32), png);
    }
};

QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
