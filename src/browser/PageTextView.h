#pragma once

#include <QSet>
#include <QTextBrowser>
#include <QUrl>

namespace orvex::gui {

// The older browser control's page display. Images are not read here (that would block the
// window): a missing one is announced with imageWanted and shown once addImage brings it.
class PageTextView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit PageTextView(QWidget* parent = nullptr);

    // Shows a page read from pageUrl; its relative links and images resolve against it.
    void showPage(const QString& content, const QUrl& pageUrl);
    // Gives an image of the page shown (or the page's own image, for a page that is one) and
    // lays the page out again with it.
    void addImage(const QUrl& url, const QByteArray& bytes);

    QVariant loadResource(int type, const QUrl& name) override;

signals:
    void imageWanted(const QUrl& url);

private:
    QSet<QUrl> m_wanted;
};

} // namespace orvex::gui
