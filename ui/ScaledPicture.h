// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QWidget>

namespace glint {

// Shows a frame as large as the widget allows (PictureScale in dialog/PreviewPlacement.h),
// centred on black, pixels as sharp squares: enlarged by whole factors, shrunk to 1/2, 1/3 ...
class ScaledPicture : public QWidget {
    Q_OBJECT
public:
    explicit ScaledPicture(QWidget* parent);

    void SetImage(const QImage& frame);
    void Clear();
    const QImage& Image() const { return image; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image;
};

}  // namespace glint
