/*
 * Checks that a picture tile with no picture draws the empty-slot look at its own size, with its
 * corners left clear to the colour behind it.
 */
#include "support/testenv.h"

#include "pages/common/picturetilebutton.h"

#include <QPalette>
#include <QtTest>

// An empty slot is drawn once and kept: each size keeps its own, with the
// rounded corners showing what lies behind.
class TestPictureTileButton : public QObject
{
    Q_OBJECT

    static QImage shownOn(const QColor &ground, const QSize &size)
    {
        // Paints a parent in the given colour, places the tile 10 px in from the parent's top
        // left, grabs the parent and crops back to the tile. The corner pixels therefore show
        // whatever lies behind the tile.
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, ground);
        parent.setPalette(palette);
        parent.resize(size + QSize(20, 20));
        auto *tile = new PictureTileButton(QStringLiteral("Photo 1"), &parent);
        tile->setFixedSize(size);
        tile->move(10, 10);
        tile->setSource(QStringLiteral("assets/images/cameraAdd.png"), QStringLiteral("assets/images/cameraAdd.png"));
        return parent.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(10, 10), size));
    }

private slots:
    void anEmptySlotShowsItsOwnSizeAndCorners()
    {
        const QColor grey(0xEE, 0xEE, 0xEE);
        // Two grounds and two sizes are checked in one run, so a drawing kept from an earlier size
        // or colour would show up as a wrong pixel.
        for (const QColor &ground : {QColor(Qt::black), QColor(0x80, 0x00, 0x80)}) {
            for (const QSize &size : {QSize(60, 60), QSize(90, 70)}) {
                const QImage tile = shownOn(ground, size);
                QCOMPARE(tile.pixelColor(0, 0), ground);
                QCOMPARE(tile.pixelColor(size.width() - 1, size.height() - 1), ground);
                // Inside the rounding, at each edge's middle: the slot's grey.
                QCOMPARE(tile.pixelColor(1, size.height() / 2), grey);
                QCOMPARE(tile.pixelColor(size.width() - 2, size.height() / 2), grey);
                QCOMPARE(tile.pixelColor(size.width() / 2, size.height() - 2), grey);
            }
        }
    }
};

BRINDEL_TEST_MAIN(TestPictureTileButton)
#include "tst_picturetilebutton.moc"
