#include "browser/SelfPostingForm.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

const auto kOptions = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// The character references of an attribute value (&amp; &lt; &gt; &quot; &apos; &#N; &#xN;)
// as the characters they stand for; anything else stays as written.
QString decodeReferences(const QString& value)
{
    static const QRegularExpression reference(QStringLiteral(R"(&(#[0-9]+|#x[0-9a-f]+|amp|lt|gt|quot|apos);)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QHash<QString, QString> named{{QStringLiteral("amp"), QStringLiteral("&")},
                                               {QStringLiteral("lt"), QStringLiteral("<")},
                                               {QStringLiteral("gt"), QStringLiteral(">")},
                                               {QStringLiteral("quot"), QStringLiteral("\"")},
                                               {QStringLiteral("apos"), QStringLiteral("'")}};
    QString out;
    qsizetype last = 0;
    for (auto it = reference.globalMatch(value); it.hasNext();) {
        const auto match = it.next();
        out += value.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        const QString name = match.captured(1).toLower();
        if (!name.startsWith(u'#')) {
            out += named.value(name);
            continue;
        }
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t character = code;
            out += QString::fromUcs4(&character, 1);
        } else {
            out += match.captured(0);
        }
    }
    return out + value.mid(last);
}

// Attributes of one tag's text: NAME=value, NAME="value" or NAME='value'; names in lower case.
QHash<QString, QString> attributes(const QString& tag)
{
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([a-z_:][-a-z0-9_:.]*)\s*(?:=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))?)re"), kOptions);
    QHash<QString, QString> result;
    auto it = attribute.globalMatch(tag);
    it.next(); // the tag's own name
    while (it.hasNext()) {
        const auto match = it.next();
        QString value = match.captured(2);
        if (value.isNull())
            value = match.captured(3);
        if (value.isNull())
            value = match.captured(4);
        result.insert(match.captured(1).toLower(), decodeReferences(value));
    }
    return result;
}

bool isUnreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
           c == '.' || c == '_';
}

QByteArray encodeComponent(const QString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(c)) {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace

QByteArray FormEncode(const QList<std::pair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += encodeComponent(name) + '=' + encodeComponent(value);
    }
    return body;
}

std::optional<FormPost> FindSelfPostingForm(const QString& html, const QUrl& pageUrl)
{
    static const QRegularExpression formPattern(QStringLiteral(R"(<form\b([^>]*)>(.*?)</form\s*>)"), kOptions);
    static const QRegularExpression scriptPattern(QStringLiteral(R"(<script\b[^>]*>(.*?)</script\s*>)"), kOptions);
    static const QRegularExpression submitCall(QStringLiteral(R"(\.submit\s*\(\s*\))"));
    static const QRegularExpression inputPattern(QStringLiteral(R"(<input\b[^>]*>)"), kOptions);
    static const QRegularExpression otherControl(QStringLiteral(R"(<(select|textarea|button)\b)"), kOptions);

    auto forms = formPattern.globalMatch(html);
    if (!forms.hasNext())
        return std::nullopt;
    const auto form = forms.next();
    if (forms.hasNext())
        return std::nullopt; // more than one form: not a page with a single job

    bool submits = false;
    for (auto scripts = scriptPattern.globalMatch(html); scripts.hasNext();)
        submits = submits || scripts.next().captured(1).contains(submitCall);
    if (!submits)
        return std::nullopt;

    const auto formAttributes = attributes(QStringLiteral("<form ") + form.captured(1));
    if (formAttributes.value(QStringLiteral("method")).compare(QLatin1String("post"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString inner = form.captured(2);
    if (inner.contains(otherControl))
        return std::nullopt;

    QList<std::pair<QString, QString>> fields;
    for (auto inputs = inputPattern.globalMatch(inner); inputs.hasNext();) {
        const auto input = attributes(inputs.next().captured(0));
        if (input.value(QStringLiteral("type")).compare(QLatin1String("hidden"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        if (input.contains(QStringLiteral("name")))
            fields.append({input.value(QStringLiteral("name")), input.value(QStringLiteral("value"))});
    }

    // Anything the page would show besides the form means it is meant to be read.
    QString rest = html;
    rest.remove(scriptPattern);
    rest.remove(formPattern);
    if (!QTextDocumentFragment::fromHtml(rest).toPlainText().trimmed().isEmpty())
        return std::nullopt;

    const QUrl action = pageUrl.resolved(QUrl(formAttributes.value(QStringLiteral("action"))));
    return FormPost{action, FormEncode(fields)};
}
