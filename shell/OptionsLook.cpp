/*
 * Creates the labels and buttons that the options screen and its key panel lay out in code: each
 * helper sets up one child of the given parent, places it and returns it.
 */
#include "shell/OptionsLook.h"

#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"

namespace optionslook {

QString Css(quint32 bgr) { return ctlenv::Colour(bgr).name(); }

QFont PlainFont()
{
    QFont f = MakeFont(appfiles::FaceLight, 9.75);
    f.setWeight(QFont::Medium);
    return f;
}

SkinLabel* Text(QWidget* parent, const char* name, const QString& caption, quint32 colour, QPoint at, const QFont& font)
{
    auto* l = new SkinLabel(parent);
    l->setObjectName(QLatin1String(name));
    // Labels must not swallow the mouse: clicks and moves on them go to the widget beneath.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setLabelFont(font);
    l->setForeColor(colour);
    l->setAutoSize(true);
    l->setCaption(caption);
    l->move(at);
    return l;
}

ctlButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& box, double points,
                  const QString& style)
{
    ctlButton* b = NewButton(parent, name, caption, MakeFont(appfiles::FaceLight, points), style);
    b->setGeometry(box);
    return b;
}

} // namespace optionslook
