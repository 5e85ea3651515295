#pragma once
// A rectangle outline with an optional fill, drawn inside its own bounds.
// It takes no mouse input: events fall through to the control beneath.
#include <QColor>
#include <QWidget>

class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);

    // Colours as 0xBBGGRR.
    void setBorderColor(quint32 bgr);
    quint32 BorderColor() const { return m_border; }
    void setBorderWidth(int w);
    int BorderWidth() const { return m_borderWidth; }
    // A solid fill; FillOpaque false leaves the inside transparent.
    void setFillColor(quint32 bgr);
    quint32 FillColor() const { return m_fill; }
    void setFillOpaque(bool on);
    bool FillOpaque() const { return m_fillOpaque; }
    void setBorderVisible(bool on);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    quint32 m_border = 0;
    quint32 m_fill = 0;
    int m_borderWidth = 1;
    bool m_fillOpaque = false;
    bool m_borderVisible = true;
};
