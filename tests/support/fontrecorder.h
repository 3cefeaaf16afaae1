#pragma once

#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QTextItem>

// One text a paint drew: where its baseline starts, what, in which font.
struct RecordedText
{
    QPointF at;
    QString text;
    QFont font;
};

// A paint device that draws nothing and keeps the fonts of a paint: those
// each text was drawn in, and those set on the painter (text drawn into an
// image of its own, as the calendars' text cache does, shows only there).
class FontRecorder : public QPaintEngine
{
public:
    FontRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyFont)
            fontsSet.append(state.font());
    }
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        fontsDrawn.append(item.font());
        textsDrawn.append({at, item.text(), item.font()});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<QFont> fontsDrawn;
    QList<QFont> fontsSet;
    QList<RecordedText> textsDrawn;
};

class FontRecordingDevice : public QPaintDevice
{
public:
    explicit FontRecordingDevice(QSize size)
        : m_size(size)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<QFont> fonts() const { return m_engine.fontsDrawn; }
    QList<QFont> fontsSet() const { return m_engine.fontsSet; }
    QList<RecordedText> texts() const { return m_engine.textsDrawn; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
    mutable FontRecorder m_engine;
};

// What makes two fonts load one engine, in words (a widget's font fills in
// what a font leaves unset).
inline QString fontEngineKey(const QFont &font, const QFont &base)
{
    const QFont f = font.resolve(base);
    const QString size = f.pixelSize() > 0 ? QStringLiteral("%1px").arg(f.pixelSize())
                                           : QStringLiteral("%1pt").arg(f.pointSizeF());
    return QStringLiteral("%1 %2 %3 %4").arg(f.family(), size).arg(f.weight()).arg(f.italic());
}
