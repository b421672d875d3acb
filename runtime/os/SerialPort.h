#pragma once
// A serial port whose input arrives as packets: each text received up to the stop string ("\r\n" by
// default) is one packet, delivered without the stop string through onPacket, in the user-interface
// thread. onConnectionChange tells when the port opens or closes.
#include "core/Event.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSerialPort;

namespace os {

// Cuts a byte stream into packets ended by a stop string; bytes after the last stop string wait for
// the next feed.
class LineFramer {
public:
    explicit LineFramer(QByteArray stop = QByteArrayLiteral("\r\n")) : m_stop(std::move(stop)) {}
    void setStop(const QByteArray &stop) { m_stop = stop; }
    QByteArray stop() const { return m_stop; }
    // The packets completed by these bytes (decoded as Latin-1).
    QStringList feed(const QByteArray &bytes);
    void clear() { m_pending.clear(); }

private:
    QByteArray m_stop;
    QByteArray m_pending;
};

class SerialPort {
public:
    enum class Parity { None, Even, Odd, Mark, Space };
    enum class StopBits { One, OneAndHalf, Two };
    enum class FlowControl { None, Hardware, Software };

    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort &) = delete;
    SerialPort &operator=(const SerialPort &) = delete;

    // Settings take effect at the next open. The port name is a device ("ttyS1", "/dev/ttyUSB0").
    QString portName = QStringLiteral("ttyS1");
    int baudRate = 9600;
    int dataBits = 8;
    StopBits stopBits = StopBits::One;
    Parity parity = Parity::None;
    FlowControl flowControl = FlowControl::None;
    LineFramer framer;

    // Raises rt::Exception with the system's reason when the port cannot be opened.
    void open();
    void close();
    bool connected() const;

    rt::Event<void(const QString &)> onPacket;
    rt::Event<void(bool)> onConnectionChange;

private:
    void readAvailable();
    std::unique_ptr<QSerialPort> m_port;
};

} // namespace os
