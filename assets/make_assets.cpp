// Draws the application's own images once; the PNG files are committed.
// Run assets/make_assets.sh after changing this file.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <climits>
#include <cmath>

namespace {
// Both colours recur across the images below, and purple.rgb() is also the darkest entry of the
// GIF palette, so changing it changes the frames and the palette together.
const QColor purple(0x80, 0x00, 0x80);
const QColor teal(0x39, 0xC9, 0xBB);

// A paw print filling a square of side `s` centred on `c`.
void drawPaw(QPainter &p, QPointF c, double s, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath pad;
    // The pad sits 0.16 s below the centre with radii of 0.25 s by 0.21 s. For the splash, with s
    // = 300 at (300, 240), it is centred at (300, 288) and measures 75 by 63 pixels.
    pad.addEllipse(QPointF(c.x(), c.y() + s * 0.16), s * 0.25, s * 0.21);
    p.drawPath(pad);
    // Toe offsets are fractions of s from the centre. At s = 300 the outer toes land 90 pixels
    // left and right and 30 above; the inner ones land 36 across and 90 above.
    const QPointF toes[4] = {{-0.30, -0.10}, {-0.12, -0.30}, {0.12, -0.30}, {0.30, -0.10}};
    for (const QPointF &t : toes)
        p.drawEllipse(QPointF(c.x() + t.x() * s, c.y() + t.y() * s), s * 0.105, s * 0.13);
}

QImage splash()
{
    QImage img(600, 600, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 10));
    p.setBrush(teal);
    // With radius 190 and a 10-pixel outline, the disc spans y 35 to 425, clear of the text band
    // that starts at 440.
    p.drawEllipse(QPointF(300, 230), 190, 190);
    drawPaw(p, QPointF(300, 240), 300, Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(96);
    font.setBold(true);
    p.setFont(font);
    // The pen is set again because drawPaw left the painter with NoPen, and text drawn with no pen
    // would not show.
    p.setPen(Qt::white);
    p.drawText(QRect(0, 440, 600, 140), Qt::AlignCenter, QStringLiteral("Brindel"));
    return img;
}

// The demo salon's animals (tools/demo-service), by animal id: the picture
// the demo picture store serves for each.
struct DemoAnimal
{
    // In main this id becomes the last twelve digits of the picture's file name.
    int id;
    // These are UTF-8 bytes, read with QString::fromUtf8 so that accented names keep their
    // letters.
    const char *name;
    // An ARGB value whose top byte 0xFF makes the fill opaque.
    QRgb color;
};

const DemoAnimal demoAnimals[] = {
    {401, "Rex", 0xFF8D6E63},      {402, "Pistache", 0xFF9CCC65}, {403, "Câline", 0xFFF48FB1},
    {404, "Moka", 0xFFA1887F},     {405, "Filou", 0xFF90A4AE},    {406, "Nala", 0xFFFFCC80},
    {407, "Biscuit", 0xFFFFE082},  {408, "Praline", 0xFFCE93D8},  {409, "Pixel", 0xFF80DEEA},
    {410, "Réglisse", 0xFF616161},
};

QImage demoPicture(const DemoAnimal &animal)
{
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor::fromRgb(animal.color));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // White at alpha 200 lets the animal's colour tint the paw.
    drawPaw(p, QPointF(160, 100), 150, QColor(255, 255, 255, 200));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(34);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 170, 320, 60), Qt::AlignCenter, QString::fromUtf8(animal.name));
    return img;
}

QImage icon(int side)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(purple);
    // Corners are rounded by a fifth of the side. For the 256-pixel icon that is 51.2 pixels; the
    // teal disc then has radius 102.4, and the paw square is 158.72, set slightly below centre at
    // 0.52 of the side.
    p.drawRoundedRect(QRectF(0, 0, side, side), side * 0.2, side * 0.2);
    p.setBrush(teal);
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.40, side * 0.40);
    drawPaw(p, QPointF(side / 2.0, side * 0.52), side * 0.62, Qt::white);
    return img;
}

// The empty picture slot: a camera with a "+".
QImage cameraAdd(int side)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates sit on a 48-unit grid scaled by u. The 96-pixel image gives u = 2, so the body
    // runs from (8, 28) to (76, 80).
    const double u = side / 48.0;
    p.setPen(Qt::NoPen);
    p.setBrush(purple);
    p.drawRoundedRect(QRectF(4 * u, 14 * u, 34 * u, 26 * u), 4 * u, 4 * u);
    p.drawRect(QRectF(14 * u, 10 * u, 12 * u, 6 * u));
    p.setBrush(Qt::white);
    // The lens is a white disc of radius 8 units under a purple one of radius 5, which leaves a
    // 3-unit white ring.
    p.drawEllipse(QPointF(21 * u, 27 * u), 8 * u, 8 * u);
    p.setBrush(purple);
    p.drawEllipse(QPointF(21 * u, 27 * u), 5 * u, 5 * u);
    // The "+" on a white disc at the top right.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(38 * u, 12 * u), 9 * u, 9 * u);
    p.setBrush(teal);
    // The teal disc is 1.5 units smaller than the white one beneath it, leaving a white rim around
    // the badge.
    p.drawEllipse(QPointF(38 * u, 12 * u), 7.5 * u, 7.5 * u);
    p.setBrush(Qt::white);
    // The two white bars cross at the badge's centre (38, 12): the vertical one spans x 37 to 39,
    // the horizontal one y 11 to 13.
    p.drawRect(QRectF(37 * u, 7 * u, 2 * u, 10 * u));
    p.drawRect(QRectF(33 * u, 11 * u, 10 * u, 2 * u));
    return img;
}

// A receipt kept as a PDF: a page with a folded corner and "PDF".
QImage pdfIcon(int side)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    // The square is filled white rather than transparent, so the whole image is opaque.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A 60-unit grid: the 120-pixel icon gives u = 2.
    const double u = side / 60.0;
    QPainterPath page;
    page.moveTo(14 * u, 6 * u);
    page.lineTo(36 * u, 6 * u);
    // The cut from (36, 6) to (46, 16) forms the folded corner; the two lines drawn after the path
    // are its crease.
    page.lineTo(46 * u, 16 * u);
    page.lineTo(46 * u, 54 * u);
    page.lineTo(14 * u, 54 * u);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x75, 0x75, 0x75), 1.5 * u));
    p.setBrush(QColor(0xFA, 0xFA, 0xFA));
    p.drawPath(page);
    p.drawLine(QPointF(36 * u, 6 * u), QPointF(36 * u, 16 * u));
    p.drawLine(QPointF(36 * u, 16 * u), QPointF(46 * u, 16 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD3, 0x2F, 0x2F));
    // The label starts at x 8, left of the page's edge at 14, so it overhangs the page.
    p.drawRoundedRect(QRectF(8 * u, 30 * u, 34 * u, 16 * u), 3 * u, 3 * u);
    QFont font(QStringLiteral("DejaVu Sans"));
    // int truncates the size: u = 2 gives 22 pixels.
    font.setPixelSize(int(11 * u));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(8 * u, 30 * u, 34 * u, 16 * u), Qt::AlignCenter, QStringLiteral("PDF"));
    return img;
}

// One frame of the waiting picture: eight dots, the one at `step` darkest.
QImage loadingFrame(int side, int step)
{
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        // The dots sit at eight positions 45 degrees apart. Since y grows downward, a larger step
        // moves the darkest dot clockwise.
        const double angle = i * M_PI / 4;
        // Adding 8 keeps the left operand non-negative for step and i from 0 to 7. With step 0,
        // dot 7 has age 1 and dot 6 age 2, so both get the middle shade, while dot 1 has age 7 and
        // stays light.
        const int age = (step - i + 8) % 8;
        // These three colours and the background must stay equal to the palette in animatedGif, or
        // nearest() will snap them to other entries.
        p.setBrush(age == 0 ? purple : age < 3 ? QColor(0xB0, 0x60, 0xB0) : QColor(0xD8, 0xC0, 0xD8));
        p.drawEllipse(QPointF(side / 2.0 + std::cos(angle) * side * 0.3, side / 2.0 + std::sin(angle) * side * 0.3),
                      side * 0.07, side * 0.07);
    }
    return img;
}

// Qt writes no GIF: a small encoder of our own. Each frame is mapped to
// the four colours of the picture and written with 3-bit LZW codes, a
// clear code every two pixels, so that the code table never grows.
QByteArray animatedGif(const QList<QImage> &frames, int delayCentiseconds)
{
    // The order here is the index each pixel is written with; index 0 is the frames' background.
    const QRgb palette[4] = {qRgb(0xEE, 0xEE, 0xEE), qRgb(0xD8, 0xC0, 0xD8), qRgb(0xB0, 0x60, 0xB0),
                             purple.rgb()};
    // Picks the entry with the smallest sum of channel differences. Because the comparison is
    // strict, a tie keeps the lower index. Antialiased edge pixels are snapped this way to one of
    // the four colours.
    const auto nearest = [&](QRgb c) {
        int best = 0;
        int bestDistance = INT_MAX;
        for (int i = 0; i < 4; ++i) {
            const int d = std::abs(qRed(c) - qRed(palette[i])) + std::abs(qGreen(c) - qGreen(palette[i]))
                          + std::abs(qBlue(c) - qBlue(palette[i]));
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    // Writes a 16-bit little-endian value; for anything above 65535 only the low 16 bits are kept.
    const auto word = [](QByteArray &out, int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    // frames must not be empty, and every frame is written with the first frame's size.
    const int w = frames.first().width();
    const int h = frames.first().height();
    QByteArray out("GIF89a");
    word(out, w);
    word(out, h);
    out.append(char(0xF1)); // global table of 4 colours
    out.append('\0');
    out.append('\0');
    for (QRgb c : palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // Loop for ever.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage &frame : frames) {
        // The delay field follows this header. With 10 centiseconds each frame shows for 0.1 s, so
        // one turn of eight frames takes 0.8 s.
        out.append("\x21\xF9\x04\x00", 4);
        word(out, delayCentiseconds);
        out.append("\x00\x00", 2);
        // The image descriptor places the frame at the origin with the full size; its packed byte
        // of 0 selects the global table.
        out.append(',');
        word(out, 0);
        word(out, 0);
        word(out, w);
        word(out, h);
        out.append('\0');
        // With a minimum code size of 2, the clear code is 4, the end code is 5, and codes start 3
        // bits wide.
        out.append(char(2)); // minimum code size
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        const auto code = [&](int c) {
            // Codes are packed least significant bit first. Writing 4 then 1 leaves bits = 12 and
            // count = 6; writing 2 next sets bit 7, count reaches 9, and byte 0x8C goes out with
            // one bit left over.
            bits |= quint32(c) << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xFF));
                bits >>= 8;
                count -= 8;
            }
        };
        int sinceClear = 0;
        code(4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // After a clear, each pixel past the first adds one entry to the decoder's table,
                // starting at 6. A third pixel would add 7 and make 8 the next free code, at which
                // point the decoder expects 4-bit codes that this writer never emits.
                if (sinceClear == 2) {
                    code(4);
                    sinceClear = 0;
                }
                code(nearest(frame.pixel(x, y)));
                ++sinceClear;
            }
        }
        // Writes the end code, then pads any leftover bits into one last byte.
        code(5);
        if (count > 0)
            data.append(char(bits & 0xFF));
        // Data goes out in sub-blocks of at most 255 bytes, each preceded by its length; the zero
        // byte after them ends the frame.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append('\0');
    }
    out.append(';');
    return out;
}

// The demo salon's receipt of its first expense (tools/demo-service).
QImage demoReceipt()
{
    QImage img(240, 320, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::black);
    const char *lines[] = {"FOURNITURES PRO", "", "Shampoing hypo.   75.00", "TPS                3.75",
                           "TVQ                7.48", "", "TOTAL             86.23", "", "MERCI!"};
    // Baselines start at 30 and step by 26, so the nine lines end at 238, within the 320-pixel
    // height. Empty strings still take their step.
    int y = 30;
    for (const char *line : lines) {
        p.drawText(16, y, QString::fromUtf8(line));
        y += 26;
    }
    return img;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Returns false when the file cannot be opened or when fewer bytes are written than were
    // given.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

int main(int argc, char *argv[])
{
    // A QGuiApplication must exist before QFont and text drawing are used.
    QGuiApplication app(argc, argv);
    // The folder is not created here, so if it is missing the saves fail and the exit code is 1.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("images");
    bool ok = splash().save(dir + QStringLiteral("/splash.png"));
    // The save comes before "&& ok" so that it still runs after an earlier failure; ok only
    // records that some file failed.
    ok = icon(256).save(dir + QStringLiteral("/icon.png")) && ok;
    ok = cameraAdd(96).save(dir + QStringLiteral("/cameraAdd.png")) && ok;
    ok = pdfIcon(120).save(dir + QStringLiteral("/pdf.png")) && ok;
    QList<QImage> frames;
    for (int step = 0; step < 8; ++step)
        frames.append(loadingFrame(60, step));
    ok = writeFile(dir + QStringLiteral("/loading.gif"), animatedGif(frames, 10)) && ok;
    // Named as the demo salon names them: a GUID ending in the animal's id.
    const QString demoDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("demo");
    for (const DemoAnimal &animal : demoAnimals) {
        // Pads the id to twelve digits, so 401 gives 00000000-0000-4000-8000-000000000401.png.
        const QString name = QStringLiteral("00000000-0000-4000-8000-%1.png").arg(animal.id, 12, 10, QLatin1Char('0'));
        ok = demoPicture(animal).save(demoDir + QLatin1Char('/') + name) && ok;
    }
    ok = demoReceipt().save(demoDir + QStringLiteral("/00000000-0000-4000-8000-000000000551.png")) && ok;
    return ok ? 0 : 1;
}
