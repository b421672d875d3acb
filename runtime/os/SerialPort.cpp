/*
 * Reads a serial port and delivers its input as packets. QSerialPort's readyRead drives
 * readAvailable, which feeds the bytes to the LineFramer and raises onPacket for each complete
 * packet. open applies the public settings and clears the framer, so bytes left from an earlier
 * session never join a new packet. Both open and close report through onConnectionChange.
 */
#include "os/SerialPort.h"

#include "core/Exception.h"

#include <QSerialPort>

namespace os {

QStringList LineFramer::feed(const QByteArray &bytes)
{
    QStringList packets;
    m_pending += bytes;
    // With an empty stop string, everything received so far is passed on as one packet.
    if (m_stop.isEmpty()) {
        packets << QString::fromLatin1(m_pending);
        m_pending.clear();
        return packets;
    }
    qsizetype at;
    // Pending "AB\r\nC\r\nD" with stop "\r\n" gives "AB" and "C"; "D" stays pending.
    while ((at = m_pending.indexOf(m_stop)) >= 0) {
        packets << QString::fromLatin1(m_pending.left(at));
        m_pending.remove(0, at + m_stop.size());
    }
    return packets;
}

SerialPort::SerialPort() : m_port(std::make_unique<QSerialPort>())
{
    QObject::connect(m_port.get(), &QSerialPort::readyRead, m_port.get(), [this] { readAvailable(); });
}

SerialPort::~SerialPort()
{
    if (m_port->isOpen()) m_port->close();
}

void SerialPort::open()
{
    if (m_port->isOpen()) close();
    m_port->setPortName(portName);
    // The reason is read before closing, so the message keeps the system's error text.
    auto fail = [this] {
        const QString why = m_port->errorString();
        if (m_port->isOpen()) m_port->close();
        throw rt::Exception(QStringLiteral("Não foi possível abrir a porta %1: %2").arg(portName, why));
    };
    if (!m_port->open(QIODevice::ReadWrite)) fail();
    // These tables are indexed by the enum values, so their order must follow the enums'
    // declaration order.
    const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity,
                                            QSerialPort::MarkParity, QSerialPort::SpaceParity};
    const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};
    const QSerialPort::FlowControl flows[] = {QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                              QSerialPort::SoftwareControl};
    if (!m_port->setBaudRate(baudRate) || !m_port->setDataBits(QSerialPort::DataBits(dataBits)) ||
        !m_port->setParity(parities[int(parity)]) || !m_port->setFlowControl(flows[int(flowControl)]))
        fail();
    // 1.5 stop bits exist only with 5 data bits; elsewhere the driver refuses them, and two are used.
    if (!m_port->setStopBits(stops[int(stopBits)]) && !m_port->setStopBits(QSerialPort::TwoStop)) fail();
    framer.clear();
    onConnectionChange(true);
}

void SerialPort::close()
{
    // Closing a port that is not open does nothing and raises no event.
    if (!m_port->isOpen()) return;
    m_port->close();
    framer.clear();
    onConnectionChange(false);
}

bool SerialPort::connected() const { return m_port->isOpen(); }

void SerialPort::readAvailable()
{
    for (const QString &packet : framer.feed(m_port->readAll())) onPacket(packet);
}

} // namespace os
