#pragma once
// The key panel's frame: a captioned, outlined plate.
#include <QString>
#include <QWidget>

class KeyPanel : public QWidget {
public:
    explicit KeyPanel(QWidget* parent = nullptr);
    void setCaption(const QString& text);
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_caption;
};
