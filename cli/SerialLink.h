// The serial port of glyphkiln-cli live on QtSerialPort: opening it with a reason a user can act on when it
// fails, and the exchange of one frame with the live sketch (send, then wait for the answer).
#pragma once

#include "live/LiveProtocol.h"

#include <csignal>
#include <memory>
#include <string>
#include <vector>

class QSerialPort;

// The serial ports of this computer, one line each: name, description, USB ids, maker.
std::vector<std::string> SerialPortLines();

class TSerialLink {
public:
    enum class TOpened { Ok, Missing, Busy, Permission, Failed };
    struct TAnswer {
        enum class TKind { Ok, Error, Silent, Gone, Stopped } Kind = TKind::Silent;
        TLiveFrame Frame;          // the answer (its payload names the error for Error)
        bool Noise = false;        // bytes came that made no frame of ours
        bool BootGreeting = false; // the board greeted unasked: it has just started
    };

    TSerialLink();
    ~TSerialLink();
    TSerialLink(const TSerialLink&) = delete;
    TSerialLink& operator=(const TSerialLink&) = delete;

    // Opens PORT (a name such as ttyACM0 or a path) at the baud rate; on failure, *why says what to do.
    TOpened Open(const std::string& port, int baud, std::string* why);
    void Close();
    bool IsOpen() const;
    // The port reported that its device went away (the cable, or the board's own USB reset).
    bool Gone() const;

    // Sends the frame and waits up to timeoutMs for the frame that answers it (same sequence), after
    // forgetting what came before. A greeting with sequence 0 is the board starting again.
    TAnswer Exchange(const TLiveFrame& frame, int timeoutMs);
    // The same in two steps, so that the next frame can be on its way while the board works on one: Post
    // sends (false when the port is gone); Await waits for the answer to the frame of that sequence (a
    // greeting for a Hello, else an acknowledgement or an error), and keeps the answers to other frames
    // for their own Await. Forget drops what came unasked, noting a boot greeting for the next Await.
    bool Post(const TLiveFrame& frame);
    TAnswer Await(std::uint8_t sequence, bool greeting, int timeoutMs);
    void Forget();
    // A waiting Await or BoardRestarted gives up (Stopped) soon after *flag becomes non-zero.
    void SetStopFlag(const volatile std::sig_atomic_t* flag) { stop_ = flag; }
    // Waits up to timeoutMs for anything the board says unasked; true when it greeted (it has started
    // again). Used between changes while watching.
    bool BoardRestarted(int timeoutMs);

    // Totals for the benchmark.
    std::size_t BytesSent() const { return sent_; }
    std::size_t BytesReceived() const { return received_; }

private:
    std::unique_ptr<QSerialPort> port_;
    std::string path_;
    TLiveDecoder decoder_;
    std::vector<TLiveFrame> waiting_; // frames read but not yet asked for
    bool noise_ = false;
    bool bootGreeting_ = false;
    const volatile std::sig_atomic_t* stop_ = nullptr;
    std::size_t sent_ = 0;
    std::size_t received_ = 0;

    void ReadAvailable();
};

// The file name of a port argument: a path as given, else /dev/NAME.
std::string SerialPortPath(const std::string& port);
