#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

// A picture slot of the animal: 60 x 60 with rounded corners, the picture
// cropped to fill it, or a camera with "+" while the slot is empty.
class PictureTileButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PictureTileButton(const QString &accessibleName, QWidget *parent = nullptr);

    // A local picture file, or the empty slot's image name.
    void setSource(const QString &source, const QString &emptySource);
    QString source() const { return m_source; }

    QSize sizeHint() const override { return QSize(60, 60); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_source;
    QPixmap m_picture;
};
