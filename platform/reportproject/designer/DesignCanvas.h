#pragma once
// The page canvas: the chosen report's bands stacked as the page holds them,
// at scale, each with its items drawn where they print; the selected band
// or item outlined. A click selects what is under it.
#include "platform/reportproject/designer/DesignBands.h"

#include <QWidget>
#include <functional>

namespace rave {

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(QWidget* parent = nullptr);

    // The report to draw (null: none), and what is selected in it (item -1: the band).
    void SetReport(const report::Report* r);
    void SetSelection(const BandRef& band, int item);
    // Pixels per millimetre.
    void SetScale(double pixelsPerMm);
    double Scale() const { return scale_; }

    // Told what a click selected.
    std::function<void(const BandRef& band, int item)> OnSelect;

    // Where the band and item lie on the canvas, in pixels (for clicks and tests).
    QRect BandRect(const BandRef& band) const;
    QRect ItemRect(const BandRef& band, int item) const;
    // What a click at POINT selects; false when nothing is there.
    bool HitTest(const QPoint& point, BandRef& band, int& item) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Strip {
        BandRef band;
        int top = 0;    // the band's title bar
        int height = 0; // the band's area below it
    };
    std::vector<Strip> Layout() const;
    QString ItemText(const report::Item& item) const;

    const report::Report* report_ = nullptr;
    BandRef selectedBand_;
    int selectedItem_ = -1;
    bool hasSelection_ = false;
    double scale_ = 3.0;
};

} // namespace rave
