// Why a disc image cannot be catalogued: the image's file and the cause, as one
// message a user can act on. Raised by every part of the image reading.
#pragma once

#include <QString>
#include <stdexcept>

class ImageError : public std::runtime_error
{
public:
    ImageError(const QString& image, const QString& cause)
        : std::runtime_error(cause.toStdString())
        , image_(image)
        , cause_(cause)
    { }

    const QString& image() const { return image_; }
    const QString& cause() const { return cause_; }
    QString message() const
    {
        return QStringLiteral("The disc image %1 cannot be read: %2").arg(image_, cause_);
    }

private:
    QString image_;
    QString cause_;
};
