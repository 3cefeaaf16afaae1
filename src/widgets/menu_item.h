#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// How a popup-menu caption is drawn.
struct MenuTextStyle
{
    QColor color = Qt::white;
    double pixelSize = 9;
    bool bold = false;
};

// One entry of a popup menu: an icon (or none) above a caption.
class MenuItemProvider
{
public:
    virtual ~MenuItemProvider() = default;
    virtual QIcon menuImage() const = 0;
    virtual QString menuTitle() const = 0;
    virtual MenuTextStyle menuTextStyle() const = 0;
};

class MenuItem : public MenuItemProvider
{
public:
    explicit MenuItem(const QString &title, const QIcon &image = QIcon(),
                      const MenuTextStyle &style = MenuTextStyle())
        : m_title(title)
        , m_image(image)
        , m_style(style)
    {
    }

    QIcon menuImage() const override { return m_image; }
    QString menuTitle() const override { return m_title; }
    MenuTextStyle menuTextStyle() const override { return m_style; }

private:
    QString m_title;
    QIcon m_image;
    MenuTextStyle m_style;
};
