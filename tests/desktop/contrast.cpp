// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// Tervalo desktop tests: how well text reads in a picture of part of the
// screen. The background is the picture's most frequent colour, the ink the
// pixel that stands out most from it (the core of the glyphs' strokes); the
// ratio is WCAG 2's contrast ratio of the two.
//
// usage: contrast FILE.png    prints "BACKGROUND INK RATIO", e.g.
//                             "#424245 #ffffff 10.01"
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

double Luminance(QRgb pixel) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
           0.0722 * linear(qBlue(pixel));
}

double Ratio(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

int main(int argc, char* argv[]) {
    const QImage image = argc == 2 ? QImage(QString::fromLocal8Bit(argv[1])) : QImage();
    if (image.isNull()) {
        QTextStream(stderr) << "usage: contrast FILE.png\n";
        return 2;
    }
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y) & RGB_MASK];
        }
    }
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    QRgb ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (Ratio(it.key(), background) > Ratio(ink, background)) {
            ink = it.key();
        }
    }
    QTextStream(stdout) << QColor(background).name() << ' ' << QColor(ink).name() << ' '
                        << QString::number(Ratio(ink, background), 'f', 2) << '\n';
    return 0;
}
