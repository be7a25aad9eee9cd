#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

// A mail to the makers of Zorvik, feedback or a feature request, whose body
// already carries the computer's facts a reply needs. It goes to the mail
// program through a "mailto:" link; where no program takes such links, the
// same text is copied and the user is told to paste it.
namespace Feedback {

enum class Kind { Feedback, FeatureRequest };

QString subject(Kind kind);

struct Details
{
    QString version; // "0.9.2 (57)"
    QString system; // the OS's PRETTY_NAME
    QString model; // the machine's model, or "Unknown computer"
    bool languageModel = false; // a language model server answers

    // Four lines, without a trailing line feed.
    QString text() const;
    friend bool operator==(const Details &, const Details &) = default;
};

// What sending needs of the desktop.
struct Services
{
    // Whether some program takes the link.
    std::function<bool(const QUrl &)> hasHandler;
    // Opens the link; false when that failed.
    std::function<bool(const QUrl &)> open;
    // Puts plain text on the clipboard.
    std::function<void(const QString &)> copy;
    // Tells the user (message, informative text) and returns once answered.
    std::function<void(const QString &, const QString &)> tell;
};

// The build's feedback address.
QString address();

// Three empty lines, "---", the details and a final line feed.
QString body(const Details &details);
// Every character but the unreserved ones of RFC 3986 percent-encoded from
// its UTF-8 bytes, with upper-case hexadecimal digits.
QString encode(const QString &text);
std::optional<QUrl> mailUrl(Kind kind, const Details &details, const QString &address);
// "To: ", "Subject: " and the body, not encoded.
QString copiedText(Kind kind, const Details &details, const QString &address);

// The PRETTY_NAME of an os-release text, unquoted; empty when absent.
QString prettyName(const QByteArray &osRelease);
// The model from DMI's vendor and product names; none when neither is
// useful (empty or a filler such as "To Be Filled By O.E.M.").
std::optional<QString> hardwareModel(const QString &vendor, const QString &product);

// The facts of this computer, read now; `languageModel` is whether a model
// server is available.
Details gatherDetails(bool languageModel);

// The desktop's services: the mailto handler registered with xdg-mime,
// QDesktopServices and the clipboard; `tell` is the caller's message.
Services desktopServices(std::function<void(const QString &, const QString &)> tell);

// Opens the mail, or copies it and tells the user.
void send(Kind kind, const Details &details, const Services &services);

} // namespace Feedback
