#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

class QMovie;

// A picture slot: 60 x 60 with rounded corners, the picture cropped to fill
// it. The program's own images ("assets/images/cameraAdd.png", the animated
// "loading.gif", "pdf.png") come from the resources; anything else is a
// local file.
class PictureTileButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PictureTileButton(const QString &accessibleName, QWidget *parent = nullptr);

    // A local picture file, or one of the program's images; `emptySource`
    // is the empty slot's image.
    void setSource(const QString &source, const QString &emptySource);
    QString source() const { return m_source; }

    QSize sizeHint() const override { return QSize(60, 60); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_source;
    QPixmap m_picture;
    QMovie *m_movie = nullptr;
};
