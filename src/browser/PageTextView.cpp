#include "browser/PageTextView.h"

#include "browser/BrowserAddress.h"
#include "browser/PageTextAccessible.h"

#include <QImage>
#include <QTextDocument>

namespace orvex::gui {

namespace {

// More images than this on one page are left out rather than queued behind the next page.
constexpr qsizetype kMaxImagesPerPage = 64;

} // namespace

PageTextView::PageTextView(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    UsePageTextAccessibility(this);
}

void PageTextView::showPage(const QString& content, const QUrl& pageUrl)
{
    m_wanted.clear();
    document()->clear(); // drops the images of the page before
    document()->setBaseUrl(pageUrl);
    if (Qt::mightBeRichText(content))
        setHtml(content);
    else
        setPlainText(content);
}

void PageTextView::addImage(const QUrl& url, const QByteArray& bytes)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return;
    document()->addResource(QTextDocument::ImageResource, url, image);
    document()->markContentsDirty(0, document()->characterCount());
}

QVariant PageTextView::loadResource(int type, const QUrl& name)
{
    const QUrl url = document()->baseUrl().resolved(name);
    const bool allowed = PageMayReach(document()->baseUrl(), url);
    if (type != QTextDocument::ImageResource) {
        // Style sheets come only from local files, read here as the text browser does.
        return allowed ? QTextBrowser::loadResource(type, name) : QVariant(QString());
    }
    // Images brought by addImage are kept by the document and never asked for again.
    if (allowed && !m_wanted.contains(url) && m_wanted.size() < kMaxImagesPerPage) {
        m_wanted.insert(url);
        emit imageWanted(url);
    }
    // An empty image, not nothing: the document would read a local file itself otherwise,
    // on this thread and whatever page asked for it.
    return QImage();
}

} // namespace orvex::gui
