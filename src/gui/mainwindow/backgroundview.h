#pragma once

#include <QPixmap>
#include <QWidget>

namespace kasszel {

struct RuntimeContext;

// The picture filling the middle of the main window: the user's "Háttérkép", else the
// picture file beside the program, else the program's own drawn picture. Its menu and a double
// click choose another picture.
class BackgroundView : public QWidget {
    Q_OBJECT
  public:
    explicit BackgroundView(RuntimeContext& ctx, QWidget* parent = nullptr);

    // Loads the picture as the options say; failures are silent.
    void load();
    bool hasPicture() const { return !m_picture.isNull(); }
    QString pictureFile() const { return m_file; }
    // "Háttérkép megváltoztatása".
    void choosePicture();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    RuntimeContext& m_ctx;
    QPixmap m_picture;
    QString m_file;
};

} // namespace kasszel
