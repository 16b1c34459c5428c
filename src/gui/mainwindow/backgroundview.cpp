/*
 * Paints the main window's background picture and lets the user replace it. load picks a file from
 * the settings, falling back to the picture in the program folder. choosePicture stores a newly
 * chosen file in the settings. paintEvent draws the pixmap that is held or, when none loaded, the
 * built-in artwork. load and choosePicture set m_picture and m_file together, so pictureFile names
 * the picture on screen.
 */
#include "backgroundview.h"

#include "context/runtimecontext.h"
#include "gui/common/artwork.h"
#include "gui/common/palette.h"
#include "settings/settingkeys.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>

namespace kasszel {

namespace {
// The default picture's file name, looked up in the program folder.
const QString kDefaultPicture = QStringLiteral("hatter-kv-uj.jpg");
}

BackgroundView::BackgroundView(RuntimeContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("HatterKep"));
    setMinimumHeight(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BackgroundView::load()
{
    const QString fallback = QDir(m_ctx.programFolder).filePath(kDefaultPicture);
    // An empty setting means the user chose nothing, so the default file is tried instead.
    QString file = m_ctx.settings->read(settingkeys::backgroundPicture);
    if (file.isEmpty()) {
        file = fallback;
    }
    // Clearing first means a failed load leaves no picture and an empty file name, and paintEvent
    // then draws the artwork.
    m_picture = QPixmap();
    m_file.clear();
    // The fallback is tried after a user file fails to load. When the setting was empty, both
    // candidates are the same file.
    for (const QString& candidate : {file, fallback}) {
        QPixmap p;
        if (!candidate.isEmpty() && p.load(candidate)) {
            m_picture = p;
            m_file = candidate;
            break;
        }
    }
    update();
}

void BackgroundView::choosePicture()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Háttérkép választása"), QString(),
        QStringLiteral(
            "Összes kép (*.gif *.jpg *.bmp);;CompuServe GIF Image (*.gif);;JPEG Image File (*.jpg);;"
            "Bitmaps (*.bmp)"));
    QPixmap p;
    // A cancelled dialog or an unreadable file leaves the current picture and the setting
    // untouched.
    if (file.isEmpty() || !p.load(file)) {
        return;
    }
    m_picture = p;
    m_file = file;
    m_ctx.settings->write(settingkeys::backgroundPicture, file);
    update();
}

void BackgroundView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette::windowBackground());
    if (m_picture.isNull()) {
        // No picture file: the program's own, drawn to the window's size.
        PaintBackgroundPicture(painter, QRectF(rect()));
        return;
    }
    // Fills the area, cut evenly at the edges, keeping the picture's proportions.
    const QSize scaled = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    // Centres the scaled picture. Example: a 1200x800 picture in a 900x500 view scales by 0.75 to
    // 900x600 and is placed at (0,-50), so 50 pixels are cut at the top and at the bottom.
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_picture);
}

void BackgroundView::mouseDoubleClickEvent(QMouseEvent*)
{
    choosePicture();
}

void BackgroundView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Háttérkép megváltoztatása"), this, &BackgroundView::choosePicture);
    menu.exec(event->globalPos());
}

} // namespace kasszel
