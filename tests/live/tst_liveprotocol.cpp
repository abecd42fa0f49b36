// The live protocol's frames: the checksum, the layout on the line, and a decoder that finds whole frames in
// noise, damage and cuts.
#include "live/LiveProtocol.h"

#include <QtTest/QtTest>

#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Each int is narrowed to uint8_t, so a row can mix character literals and numbers; values outside
// 0..255 wrap modulo 256.
TBytes Bytes(std::initializer_list<int> values) {
    TBytes bytes;
    for (int value : values)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// Parts are appended in the order given, which lets a row place noise, damaged frames and whole
// frames one after another on a single line.
TBytes Join(std::initializer_list<TBytes> parts) {
    TBytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Sequences keeps the whole frames in arrival order, so a row checks which frames survived as well
// as how many did.
struct TCounts {
    int Frames = 0;
    int BadChecksum = 0;
    int BadLength = 0;
    std::vector<int> Sequences; // of the whole frames
};

// The same decoder is fed pieces of `chunk` bytes, as a serial port hands over reads, so a frame
// split across pieces must carry over inside it. For example, 10 bytes with a chunk of 4 are fed
// as 4, 4 and 2. The chunk must be above zero, or `at` never advances.
TCounts Decode(const TBytes& bytes, std::size_t chunk) {
    TLiveDecoder decoder;
    TCounts counts;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        // The last piece is shortened to what is left of the buffer.
        const auto size = std::min(chunk, bytes.size() - at);
        for (const auto& event : decoder.Feed(bytes.data() + at, size)) {
            if (event.Kind == TLiveDecoder::TEvent::TKind::Frame) {
                ++counts.Frames;
                counts.Sequences.push_back(event.Frame.Sequence);
            } else if (event.Kind == TLiveDecoder::TEvent::TKind::BadChecksum) {
                ++counts.BadChecksum;
            } else {
                // Any event that is neither a frame nor a bad checksum is counted here as a bad
                // length.
                ++counts.BadLength;
            }
        }
    }
    return counts;
}

} // namespace

// These declarations let QTest data columns and QFETCH hold the two types.
Q_DECLARE_METATYPE(TBytes)
Q_DECLARE_METATYPE(TLiveFrame)

class TestLiveProtocol : public QObject {
    Q_OBJECT

private slots:
    // Rows pair an input with the 16-bit value LiveChecksum must return for it.
    void checksum_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("crc");
        // CRC-16/CCITT-FALSE's check value, and the initial value for nothing.
        QTest::newRow("check string") << QByteArray("123456789") << 0x29B1;
        QTest::newRow("empty") << QByteArray() << 0xFFFF;
    }
    void checksum() {
        QFETCH(QByteArray, input);
        QFETCH(int, crc);
        // QByteArray holds char, so its data is reinterpreted as bytes and its signed size is cast
        // to size_t.
        QCOMPARE(LiveChecksum(reinterpret_cast<const std::uint8_t*>(input.constData()),
                              static_cast<std::size_t>(input.size())),
                 crc);
    }

    // The layout the sketch reads, byte for byte: the sketch's C carries the same rules.
    void layoutOnTheLine() {
        // A Clear with sequence 7 has an empty payload, so the checksum covers type 'C', sequence
        // 7 and length 0, but not the 0xA7 start byte.
        const auto bytes = EncodeLiveFrame(LiveClear(7));
        const std::uint8_t body[] = {'C', 7, 0};
        const auto crc = LiveChecksum(body, 3);
        // The checksum follows the payload with its high byte first.
        QCOMPARE(bytes, Bytes({0xA7, 'C', 7, 0, crc >> 8, crc & 0xFF}));
        const auto hello = EncodeLiveFrame(LiveHello(1));
        // Seven bytes are the 4-byte header, one payload byte and two checksum bytes, so index 4
        // is the payload's version byte.
        QCOMPARE(hello.size(), std::size_t{7});
        QCOMPARE(hello[4], kLiveProtocolVersion);
    }

    // As many characters as fit one frame: 5 of 5 x 8 (41 bytes), 2 of 5 x 10 (33).
    void charactersPerLoad() {
        QCOMPARE(LiveCharactersPerLoad(8), 5);
        QCOMPARE(LiveCharactersPerLoad(10), 2);
        const std::vector<TBytes> five(5, TBytes(8, 0x1f));
        // 41 is one slot byte plus five characters of 8 row bytes each, as the "load 5 x 8" row
        // below lays it out.
        QCOMPARE(LiveLoad(1, 0, five).Payload.size(), std::size_t{41});
        QVERIFY(LiveLoad(1, 0, five).Payload.size() <= static_cast<std::size_t>(kLiveMaxPayload));
    }

    void roundTrip_data() {
        QTest::addColumn<TLiveFrame>("frame");
        QTest::addColumn<TBytes>("payload");
        // A hello's payload is the protocol version alone; the sequence travels in the header.
        QTest::newRow("hello") << LiveHello(1) << Bytes({kLiveProtocolVersion});
        // Rows keep their 5 dots; a 5 x 8 character is 8 bytes.
        QTest::newRow("load 5 x 8") << LiveLoad(2, 3, {Bytes({0xff, 1, 2, 3, 4, 5, 6, 7})})
                                    << Bytes({3, 0x1f, 1, 2, 3, 4, 5, 6, 7});
        // Characters for the slots that follow share one frame.
        QTest::newRow("load two") << LiveLoad(
                                         2, 4,
                                         {Bytes({1, 1, 1, 1, 1, 1, 1, 1}), Bytes({2, 2, 2, 2, 2, 2, 2, 2})})
                                  << Bytes({4, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2});
        // 10 rows go as the controller stores them: 16 bytes, the last 6 blank.
        QTest::newRow("load 5 x 10") << LiveLoad(3, 6, {Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})})
                                     << Bytes({6, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 0});
        // The sequence 255 stays out of the payload, the two place arguments lead it, and the
        // codes 0 and 0xff pass through unchanged.
        QTest::newRow("write") << LiveWrite(255, 1, 4, Bytes({0, 'A', 0xff})) << Bytes({1, 4, 0, 'A', 0xff});
        QTest::newRow("clear") << LiveClear(9) << TBytes{};
        // Greeting and error frames are built directly as TLiveFrame values and go through the
        // same encoder and decoder.
        QTest::newRow("greeting") << TLiveFrame{TLiveType::Greeting, 0, Bytes({1, 20, 4, 8})}
                                  << Bytes({1, 20, 4, 8});
        QTest::newRow("error") << TLiveFrame{TLiveType::Error, 4, Bytes({1})} << Bytes({1});
    }
    void roundTrip() {
        QFETCH(TLiveFrame, frame);
        QFETCH(TBytes, payload);
        QCOMPARE(frame.Payload, payload);
        const auto bytes = EncodeLiveFrame(frame);
        // The encoded length is the header and checksum sizes plus the payload, with no padding.
        QCOMPARE(bytes.size(),
                 static_cast<std::size_t>(kLiveHeaderSize + kLiveChecksumSize) + payload.size());
        TLiveDecoder decoder;
        // Byte by byte: a frame is found whatever the reads' sizes.
        std::vector<TLiveDecoder::TEvent> events;
        // Each byte is passed through its own Feed call, which is the smallest read a serial port
        // can return.
        for (auto byte : bytes) {
            for (auto& event : decoder.Feed(&byte, 1))
                events.push_back(std::move(event));
        }
        // Exactly one event means no bad-length or bad-checksum event was raised while the frame
        // was only partly read.
        QCOMPARE(events.size(), std::size_t{1});
        QCOMPARE(events[0].Kind, TLiveDecoder::TEvent::TKind::Frame);
        QCOMPARE(events[0].Frame.Type, frame.Type);
        QCOMPARE(events[0].Frame.Sequence, frame.Sequence);
        QCOMPARE(events[0].Frame.Payload, payload);
        // After the checksum byte the decoder is no longer inside a frame and goes back to looking
        // for a start byte.
        QVERIFY(!decoder.InFrame());
    }

    void damage_data() {
        QTest::addColumn<TBytes>("bytes");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("badChecksum");
        QTest::addColumn<int>("badLength");
        QTest::addColumn<QList<int>>("sequences");
        // `first` carries 3 codes, so its payload is 5 bytes and the frame is 4 + 5 + 2 = 11
        // bytes; `second` carries one 5 x 8 character, a payload of 9 and 15 bytes in all.
        const auto first = EncodeLiveFrame(LiveWrite(1, 0, 0, Bytes({0, 1, 2})));
        const auto second = EncodeLiveFrame(LiveLoad(2, 0, {Bytes({1, 2, 3, 4, 5, 6, 7, 8})}));
        auto flipped = first;
        // Index 6 is inside the payload (the header is indices 0 to 3), so the length stays right
        // and only the checksum fails.
        flipped[6] ^= 0x10;
        auto cut = second;
        // Eight bytes keep the header, which still claims 9 payload bytes, and 4 of the payload,
        // so the frame that follows must supply the rest.
        cut.resize(8);
        // None of the noise bytes is 0xA7, so they are skipped without raising any event.
        QTest::newRow("noise before and between")
            << Join({Bytes({0, 0x55, 'A'}), first, Bytes({0xff}), second}) << 2 << 0 << 0 << QList<int>{1, 2};
        QTest::newRow("a bit flipped") << Join({flipped, second}) << 1 << 1 << 0 << QList<int>{2};
        // The cut frame's length takes the next frame's bytes as its own; its checksum fails, and the next
        // frame is found again behind the false start.
        QTest::newRow("a frame cut short") << Join({cut, first}) << 1 << 1 << 0 << QList<int>{1};
        // A length above kLiveMaxPayload is rejected as soon as the header is read, and `first` is
        // then found after it.
        QTest::newRow("length over the limit")
            << Join({Bytes({0xA7, 'W', 5, kLiveMaxPayload + 1}), first}) << 1 << 0 << 1 << QList<int>{1};
        // Each false start is dropped as what its header seems to be, and the real frame is found after.
        QTest::newRow("start bytes in noise")
            << Join({Bytes({0xA7, 0xA7, 0xA7}), second}) << 1 << 1 << 2 << QList<int>{2};
        // Text with no start byte raises no event at all, so noise on its own is never counted as
        // damage.
        QTest::newRow("garbage only")
            << Bytes({'h', 'e', 'l', 'l', 'o', '\r', '\n'}) << 0 << 0 << 0 << QList<int>{};
    }
    void damage() {
        QFETCH(TBytes, bytes);
        QFETCH(int, frames);
        QFETCH(int, badChecksum);
        QFETCH(int, badLength);
        QFETCH(QList<int>, sequences);
        // Pieces of 1 byte, of 5 bytes, and of the whole buffer in one read (size + 1) must all
        // give the same counts and sequences.
        for (std::size_t chunk : {std::size_t{1}, std::size_t{5}, bytes.size() + 1}) {
            const auto counts = Decode(bytes, chunk);
            QCOMPARE(counts.Frames, frames);
            QCOMPARE(counts.BadChecksum, badChecksum);
            QCOMPARE(counts.BadLength, badLength);
            // The sequences are converted to QList so they compare with the data column.
            QCOMPARE(QList<int>(counts.Sequences.begin(), counts.Sequences.end()), sequences);
        }
    }

    void greeting_data() {
        QTest::addColumn<TBytes>("payload");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("libraryStatus");
        QTest::addColumn<QList<int>>("answering");
        // 16 x 2, LiquidCrystal_I2C (1) for 0x27: nothing answers there, 0x3F (byte 7, bit 7) and 0x08
        // (byte 1, bit 0) do.
        const TBytes scan = Join({Bytes({kLiveProtocolVersion, 16, 2, 8, 1, 0x27, 1, 0}),
                                  Bytes({0, 1, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0})});
        // The version, 20 columns, 4 lines and height 8 take 8 bytes, followed by a 16-byte map in
        // which no address answers: 24 bytes in all.
        const TBytes clean = Join({Bytes({kLiveProtocolVersion, 20, 4, 8, 0, 0, 0, 0}), TBytes(16, 0)});
        QTest::newRow("this version") << clean << true << 2 << 20 << 0 << 0 << QList<int>{};
        QTest::newRow("nothing at the address, others answer")
            << scan << true << 2 << 16 << 1 << 0 << QList<int>{0x08, 0x3f};
        TBytes failed = clean;
        // Byte 6 comes back as Display, and byte 7 is read as a signed byte, so 0xfc becomes -4.
        failed[6] = 2;
        failed[7] = 0xfc; // -4
        QTest::newRow("the library's status, signed") << failed << true << 2 << 20 << 2 << -4 << QList<int>{};
        // Bytes after the 24 that are known are ignored rather than refused.
        QTest::newRow("later bytes are for later versions")
            << Join({clean, Bytes({9, 9})}) << true << 2 << 20 << 0 << 0 << QList<int>{};
        // Another version is read as far as its version: the host names it.
        QTest::newRow("another version, another layout")
            << Bytes({1, 16, 2, 8}) << true << 1 << 0 << 0 << 0 << QList<int>{};
        // One byte short of the 24 yields no greeting at all rather than a partial one.
        QTest::newRow("too short") << TBytes(clean.begin(), clean.end() - 1) << false << 0 << 0 << 0 << 0
                                   << QList<int>{};
        QTest::newRow("empty") << TBytes{} << false << 0 << 0 << 0 << 0 << QList<int>{};
    }
    void greeting() {
        QFETCH(TBytes, payload);
        QFETCH(bool, read);
        QFETCH(int, version);
        QFETCH(int, columns);
        QFETCH(int, display);
        QFETCH(int, libraryStatus);
        QFETCH(QList<int>, answering);
        // The frame is built in place with sequence 0; only its payload matters to the parser.
        const auto greeting = ParseLiveGreeting({TLiveType::Greeting, 0, payload});
        QCOMPARE(greeting.has_value(), read);
        if (greeting) {
            QCOMPARE(greeting->Version, version);
            QCOMPARE(greeting->Columns, columns);
            QCOMPARE(static_cast<int>(greeting->Display), display);
            QCOMPARE(greeting->LibraryStatus, libraryStatus);
            // Answering lists the addresses in ascending order, so 0x08 comes before 0x3f.
            QCOMPARE(QList<int>(greeting->Answering.begin(), greeting->Answering.end()), answering);
        }
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating an application object, since these tests draw
// nothing.
QTEST_APPLESS_MAIN(TestLiveProtocol)
#include "tst_liveprotocol.moc"
