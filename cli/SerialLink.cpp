/*
 * Wraps a QSerialPort for the live protocol. Open sets 8N1 with no flow control, Post encodes and
 * writes a frame, and ReadAvailable feeds incoming bytes to a decoder, queues the decoded frames
 * in waiting_ and flags noise. Exchange discards old input, posts a frame and calls Await, which
 * polls in short slices until a frame with the same sequence and kind arrives, time runs out, a
 * stop is requested or the port goes away. A greeting with sequence 0 is kept in bootGreeting_
 * across calls, so the caller can learn that the board restarted.
 */
#include "cli/SerialLink.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtSerialPort/QSerialPort>
#include <QtSerialPort/QSerialPortInfo>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace {

std::string Hex4(int value) {
    // Four lowercase hex digits from the low 16 bits only, so 0x2341 gives "2341".
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
    return text;
}

// The group that owns the device, which a user joins to use it: dialout on Debian.
std::string OwningGroup(const std::string& path) {
    // Falls back to "dialout" when the device cannot be stat'ed, its group is unknown, or the
    // group is gid 0.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return "dialout";
    const group* owner = getgrgid(info.st_gid);
    return owner != nullptr && owner->gr_gid != 0 ? owner->gr_name : "dialout";
}

} // namespace

std::vector<std::string> SerialPortLines() {
    std::vector<std::string> lines;
    // One line per port: the path, the description or a placeholder, then USB vendor:product,
    // manufacturer and serial number when they are known.
    for (const auto& info : QSerialPortInfo::availablePorts()) {
        std::string line = info.systemLocation().toStdString();
        line += "  " + (info.description().isEmpty() ? std::string("(no description)")
                                                     : info.description().toStdString());
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            line += "  USB " + Hex4(info.vendorIdentifier()) + ":" + Hex4(info.productIdentifier());
        if (!info.manufacturer().isEmpty())
            line += "  " + info.manufacturer().toStdString();
        if (!info.serialNumber().isEmpty())
            line += "  serial " + info.serialNumber().toStdString();
        lines.push_back(line);
    }
    return lines;
}

std::string SerialPortPath(const std::string& port) {
    // A bare name such as ttyACM0 means /dev/ttyACM0, and a name containing a slash is used as
    // given.
    return port.find('/') == std::string::npos ? "/dev/" + port : port;
}

TSerialLink::TSerialLink() = default;
TSerialLink::~TSerialLink() = default;

TSerialLink::TOpened TSerialLink::Open(const std::string& port, int baud, std::string* why) {
    // Closing first means a second Open replaces the earlier port.
    Close();
    const std::string path = SerialPortPath(port);
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        *why = "no serial port '" + port + "'";
        return TOpened::Missing;
    }
    path_ = path;
    port_ = std::make_unique<QSerialPort>();
    port_->setPortName(QString::fromStdString(path));
    port_->setBaudRate(baud);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (port_->open(QIODevice::ReadWrite)) {
        // The decoder, the queue and the noise flag start fresh on each successful open, so bytes
        // from an earlier port cannot answer a new request.
        decoder_.Reset();
        waiting_.clear();
        noise_ = false;
        return TOpened::Ok;
    }
    const auto error = port_->error();
    const std::string reason = port_->errorString().toStdString();
    // The port object is dropped on failure, so IsOpen stays false.
    port_.reset();
    if (error == QSerialPort::DeviceNotFoundError) {
        *why = "no serial port '" + port + "'";
        return TOpened::Missing;
    }
    if (error == QSerialPort::PermissionError) {
        // Qt says the same for a port another program holds; the file's own permissions tell them apart.
        if (access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
            const std::string group = OwningGroup(path);
            *why = "no permission to open '" + port + "': it belongs to the group " + group +
                   "; join it (sudo usermod -aG " + group + " $USER) and log in again";
            return TOpened::Permission;
        }
        *why = "'" + port +
               "' is busy: another program has it open (a serial monitor, or another "
               "glyphkiln-cli live)";
        return TOpened::Busy;
    }
    *why = "cannot open '" + port + "': " + reason;
    return TOpened::Failed;
}

void TSerialLink::Close() {
    if (port_)
        port_->close();
    port_.reset();
}

bool TSerialLink::IsOpen() const {
    return port_ && port_->isOpen();
}

bool TSerialLink::Gone() const {
    // The port counts as gone when none is open, when Qt reports a resource error, or when the
    // device file no longer exists.
    return !port_ || port_->error() == QSerialPort::ResourceError ||
           !QFileInfo::exists(QString::fromStdString(path_));
}

void TSerialLink::ReadAvailable() {
    const QByteArray bytes = port_->readAll();
    // If Skipped() grew during this feed, the decoder discarded bytes, which also counts as noise.
    received_ += static_cast<std::size_t>(bytes.size());
    const auto skippedBefore = decoder_.Skipped();
    for (auto& event :
         decoder_.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        if (event.Kind == TLiveDecoder::TEvent::TKind::Frame)
            waiting_.push_back(std::move(event.Frame));
        else
            noise_ = true;
    }
    if (decoder_.Skipped() != skippedBefore)
        noise_ = true;
}

// Drains pending input and discards the queued frames and the noise flag, but first records any
// boot greeting among them so that a restart is not lost.
void TSerialLink::Forget() {
    if (!IsOpen())
        return;
    ReadAvailable();
    for (const auto& early : waiting_)
        bootGreeting_ = bootGreeting_ || (early.Type == TLiveType::Greeting && early.Sequence == 0);
    waiting_.clear();
    noise_ = false;
}

TSerialLink::TAnswer TSerialLink::Exchange(const TLiveFrame& frame, int timeoutMs) {
    if (!IsOpen() || Gone()) {
        TAnswer answer;
        answer.Kind = TAnswer::TKind::Gone;
        return answer;
    }
    // Forgetting before posting means Await sees only frames that arrived after this request. A
    // Hello is answered by a greeting, so for a Hello it waits for a greeting with the same
    // sequence.
    Forget();
    Post(frame);
    return Await(frame.Sequence, frame.Type == TLiveType::Hello, timeoutMs);
}

bool TSerialLink::Post(const TLiveFrame& frame) {
    if (!IsOpen() || Gone())
        return false;
    const auto bytes = EncodeLiveFrame(frame);
    port_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    sent_ += bytes.size();
    // Without blocking: what does not go now goes while waiting for the answer.
    port_->flush();
    return true;
}

TSerialLink::TAnswer TSerialLink::Await(std::uint8_t sequence, bool greeting, int timeoutMs) {
    constexpr int kSliceMs = 50; // how soon a stop is noticed
    constexpr std::size_t kKept = 16;
    TAnswer answer;
    answer.BootGreeting = std::exchange(bootGreeting_, false);
    if (!IsOpen() || Gone()) {
        answer.Kind = TAnswer::TKind::Gone;
        return answer;
    }
    QElapsedTimer timer;
    timer.start();
    while (true) {
        // Each pass scans the queue: a boot greeting is noted and dropped, the matching frame is
        // returned, frames with other sequences stay for later, and a frame with the same sequence
        // but the wrong kind is dropped.
        for (std::size_t i = 0; i < waiting_.size();) {
            const auto& frame = waiting_[i];
            const bool isGreeting = frame.Type == TLiveType::Greeting;
            if (isGreeting && frame.Sequence == 0) {
                answer.BootGreeting = true;
            } else if (frame.Sequence == sequence && isGreeting == greeting) {
                answer.Frame = frame;
                answer.Kind = frame.Type == TLiveType::Error ? TAnswer::TKind::Error : TAnswer::TKind::Ok;
                waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
                answer.Noise = noise_;
                return answer;
            } else if (frame.Sequence != sequence) {
                ++i; // another frame's answer, or a late one
                continue;
            }
            waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Only the newest kKept unmatched frames are kept, so frames the board sends unasked do
        // not pile up.
        if (waiting_.size() > kKept)
            waiting_.erase(waiting_.begin(), waiting_.end() - static_cast<std::ptrdiff_t>(kKept));
        const auto left = timeoutMs - timer.elapsed();
        if (left <= 0)
            break;
        if (stop_ != nullptr && *stop_) {
            answer.Kind = TAnswer::TKind::Stopped;
            return answer;
        }
        // A slice that ends without data is fine unless the port is also gone; reading after each
        // slice lets the next pass see the new frames.
        if (!port_->waitForReadyRead(static_cast<int>(std::min<qint64>(left, kSliceMs))) && Gone()) {
            answer.Kind = TAnswer::TKind::Gone;
            return answer;
        }
        ReadAvailable();
    }
    answer.Kind = TAnswer::TKind::Silent;
    answer.Noise = noise_;
    return answer;
}

// Waits up to timeoutMs for input only when none is already buffered, then reports whether a boot
// greeting was remembered or queued. The queue is cleared either way.
bool TSerialLink::BoardRestarted(int timeoutMs) {
    if (!IsOpen() || Gone())
        return false;
    if (port_->bytesAvailable() > 0 || port_->waitForReadyRead(timeoutMs))
        ReadAvailable();
    bool restarted = std::exchange(bootGreeting_, false);
    for (const auto& frame : waiting_)
        restarted = restarted || (frame.Type == TLiveType::Greeting && frame.Sequence == 0);
    waiting_.clear();
    return restarted;
}
