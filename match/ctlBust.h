#pragma once
// The result banner laid over the game table at the end of a set: a framed
// box with one line of result text and one button that leads on.
#include "ui/PropertyBag.h"

#include <QWidget>

class ctlButton;
class Shape;
class SkinLabel;

class ctlBust : public QWidget {
    Q_OBJECT
public:
    explicit ctlBust(QWidget* parent = nullptr);

    // The result text (its caption), the frame, and the button (caption,
    // enabled state) as the host uses them.
    SkinLabel* BustLabel = nullptr;
    Shape* BustShape = nullptr;
    ctlButton* BustButton = nullptr;

    // "Q1" or "Q2" lay the banner out in that look; any other text only
    // sizes the control to its frame.
    void setStyle(const QString& s);
    QString Style() const { return m_style; }

    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

    SkinLabel* lblBust = nullptr;
    Shape* shpBust = nullptr;
    ctlButton* cmdBust = nullptr;

signals:
    void BustClick();

protected:
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void layout();
    QString m_style = QStringLiteral("Q1");
    QSize m_laidOut;
};
