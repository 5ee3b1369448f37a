#include "browser/PageTextView.h"

#include <QTextDocument>

namespace {

// More images than this on one page are left out rather than queued behind the next page.
constexpr qsizetype kMaxImagesPerPage = 64;

} // namespace

PageTextView::PageTextView(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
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
    if (type != QTextDocument::ImageResource)
        return {};
    // Images already brought are kept by the document and never asked for again.
    const QUrl url = document()->baseUrl().resolved(name);
    if (!m_wanted.contains(url) && m_wanted.size() < kMaxImagesPerPage) {
        m_wanted.insert(url);
        emit imageWanted(url);
    }
    return {};
}
