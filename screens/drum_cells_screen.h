// The two home-made controls of the drum tabs screen: a cell of the drum line (a panel that is
// clicked on and off) and the tab set of the 61 sounds, whose tabs wrap onto several lines.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

namespace tunemate {

// One cell of the drum line: a small bevelled panel of one colour. A left click runs
// `clicked`. Repaints only when its colour changes, so a repaint of the whole line costs
// only the cells that really change.
class DrumCell final : public QWidget {
    Q_OBJECT
  public:
    DrumCell(QWidget* parent, const QString& name, const QRect& place, const QColor& colour);
    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QColor colour_;
    bool pressed_ = false;
};

// A tab set that wraps its tabs onto as many lines as they need, each line but the last
// stretched to the full width, in the largest hand that lets every tab fit. One tab is
// selected at a time; the arrow keys, Home and End move it when the set has the focus.
class DrumTabSet final : public QWidget {
    Q_OBJECT
  public:
    DrumTabSet(QWidget* parent, const QString& name, const QStringList& captions);

    int count() const { return static_cast<int>(captions_.size()); }
    QString tabText(int index) const { return captions_.value(index); }
    int currentIndex() const { return current_; }
    // Selects a tab; currentChanged follows when the selection changes. Out of range: nothing.
    void setCurrentIndex(int index);
    // Where a tab lies in the set.
    QRect tabRect(int index) const;
    int rowCount() const { return rows_; }
    // The height that the tabs need at `width`.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

  signals:
    void currentChanged(int index);
    // The set took the keyboard focus.
    void entered();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    // Lays the tabs out at `width`; returns the number of lines.
    int layOut(int width, QVector<QRect>* places) const;
    int tabAt(const QPoint& point) const;
    int lineHeight() const;

    QStringList captions_;
    QFont tabFont_;  // shrinks until every tab fits
    QVector<QRect> places_;
    int current_ = -1;
    int rows_ = 0;
};

}  // namespace tunemate
