// Draws the application's own images once; the PNG files are committed.
// Run assets/make_assets.sh after changing this file.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor purple(0x80, 0x00, 0x80);
const QColor teal(0x39, 0xC9, 0xBB);

// A paw print filling a square of side `s` centred on `c`.
void drawPaw(QPainter &p, QPointF c, double s, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath pad;
    pad.addEllipse(QPointF(c.x(), c.y() + s * 0.16), s * 0.25, s * 0.21);
    p.drawPath(pad);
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
    p.drawEllipse(QPointF(300, 230), 190, 190);
    drawPaw(p, QPointF(300, 240), 300, Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(96);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 440, 600, 140), Qt::AlignCenter, QStringLiteral("Brindel"));
    return img;
}

// The demo salon's animals (tools/demo-service), by animal id: the picture
// the demo picture store serves for each.
struct DemoAnimal
{
    int id;
    const char *name;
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
    p.drawRoundedRect(QRectF(0, 0, side, side), side * 0.2, side * 0.2);
    p.setBrush(teal);
    p.drawEllipse(QPointF(side / 2.0, side / 2.0), side * 0.40, side * 0.40);
    drawPaw(p, QPointF(side / 2.0, side * 0.52), side * 0.62, Qt::white);
    return img;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("images");
    bool ok = splash().save(dir + QStringLiteral("/splash.png"));
    ok = icon(256).save(dir + QStringLiteral("/icon.png")) && ok;
    // Named as the demo salon names them: a GUID ending in the animal's id.
    const QString demoDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("demo");
    for (const DemoAnimal &animal : demoAnimals) {
        const QString name = QStringLiteral("00000000-0000-4000-8000-%1.png").arg(animal.id, 12, 10, QLatin1Char('0'));
        ok = demoPicture(animal).save(demoDir + QLatin1Char('/') + name) && ok;
    }
    return ok ? 0 : 1;
}
