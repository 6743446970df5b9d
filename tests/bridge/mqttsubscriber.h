#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QVector>

#include <mosquitto.h>

// An in-process MQTT subscriber on libmosquitto's own thread: subscribes on
// every (re)connect and records what arrives, for QTRY_* checks; it also
// publishes, as a host application would.
class MqttSubscriber
{
public:
    struct Message
    {
        QByteArray topic;
        QByteArray payload;
        bool retained = false;
        qint64 atMs = 0; // arrival, ms since the epoch
    };

    // A persistent session (cleanSession false, QoS 1) keeps what the broker
    // queued while this subscriber was away, across a broker restart too.
    MqttSubscriber(quint16 port, const QByteArray& filter, const QByteArray& clientId = QByteArray(),
                   bool cleanSession = true)
        : m_filter(filter)
    {
        mosquitto_lib_init();
        m_mosq = mosquitto_new(clientId.isEmpty() ? nullptr : clientId.constData(), cleanSession, this);
        mosquitto_connect_callback_set(m_mosq, &MqttSubscriber::onConnect);
        mosquitto_message_callback_set(m_mosq, &MqttSubscriber::onMessage);
        mosquitto_subscribe_callback_set(m_mosq, &MqttSubscriber::onSubscribe);
        mosquitto_reconnect_delay_set(m_mosq, 1, 1, false);
        mosquitto_connect_async(m_mosq, "127.0.0.1", port, 30);
        mosquitto_loop_start(m_mosq);
    }

    ~MqttSubscriber()
    {
        mosquitto_disconnect(m_mosq);
        mosquitto_loop_stop(m_mosq, false);
        mosquitto_destroy(m_mosq);
    }

    bool subscribed() const
    {
        QMutexLocker lock(&m_mutex);
        return m_subscribed;
    }

    QVector<Message> messages() const
    {
        QMutexLocker lock(&m_mutex);
        return m_messages;
    }

    QVector<Message> on(const QByteArray& topic) const
    {
        QVector<Message> out;
        for (const Message& m : messages())
            if (m.topic == topic)
                out.append(m);
        return out;
    }

    // The last payload on topic, or a null array.
    QByteArray last(const QByteArray& topic) const
    {
        const QVector<Message> all = on(topic);
        return all.isEmpty() ? QByteArray() : all.last().payload;
    }

    // Publishes as this client: a host application's commands and STATE.
    void publish(const QByteArray& topic, const QByteArray& payload, bool retain = false, int qos = 1)
    {
        mosquitto_publish(m_mosq, nullptr, topic.constData(), payload.size(), payload.constData(), qos,
                          retain);
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_messages.clear();
    }

private:
    static void onConnect(mosquitto* mosq, void* self, int rc)
    {
        auto* s = static_cast<MqttSubscriber*>(self);
        if (rc != 0)
            return;
        mosquitto_subscribe(mosq, nullptr, s->m_filter.constData(), 1);
    }

    static void onSubscribe(mosquitto*, void* self, int, int, const int*)
    {
        auto* s = static_cast<MqttSubscriber*>(self);
        QMutexLocker lock(&s->m_mutex);
        s->m_subscribed = true;
    }

    static void onMessage(mosquitto*, void* self, const mosquitto_message* msg)
    {
        auto* s = static_cast<MqttSubscriber*>(self);
        Message m;
        m.topic = QByteArray(msg->topic);
        m.payload = QByteArray(static_cast<const char*>(msg->payload), msg->payloadlen);
        m.retained = msg->retain;
        m.atMs = QDateTime::currentMSecsSinceEpoch();
        QMutexLocker lock(&s->m_mutex);
        s->m_messages.append(m);
    }

    mosquitto* m_mosq = nullptr;
    QByteArray m_filter;
    mutable QMutex m_mutex;
    bool m_subscribed = false;
    QVector<Message> m_messages;
};
