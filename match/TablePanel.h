#pragma once
// One style panel of the game table: the table picture scaled to the
// panel, with the wells of the rows, hands and totals drawn over it in the
// style's colours so the layout reads the same whatever the picture.
#include <QImage>
#include <QList>
#include <QWidget>

class QPainter;

class TablePanel : public QWidget {
    Q_OBJECT
public:
    TablePanel(int style, QWidget* parent = nullptr);

    // The panel's size in each style.
    static QSize PanelSize(int style);

    void setPicture(const QImage& img);
    const QImage& Picture() const { return m_picture; }
    int style() const { return m_style; }
    // A dark plate behind a control (the style-Q2 buttons), for contrast.
    void addPlate(const QRect& r);
    // What the panel itself paints inside r (no controls), as a picture of
    // r's size: laid under a see-through picture box on it.
    QImage Underlay(const QRect& r);

signals:
    void MouseMove();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void paintTable(QPainter& p);
    int m_style;
    QImage m_picture;
    QImage m_scaled;
    QList<QRect> m_plates;
};
