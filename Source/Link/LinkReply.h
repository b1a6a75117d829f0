#pragma once

// The replies the link itself tells apart, in the order they are tested. A family's settings replies are
// its own (FamilyReply); each is tested right after one of these.
enum class LinkReply
{
    heronCurveAck,
    heronCurve,
    wrenCurve,
    midgeCurve,
    midgeCurveAck,
    midgeOldDump,
    midgeWriteAck,
    shortAck,
    identity,
    heronIdentity,
    ibisAck,
    modelCode,
    familySerial,
    wrenBHandshake,
    heronHandshake,
    heronAck,
    wrenBAck,
    wrenAAck,
    kestrelSerial,
    kestrelWriteAck,
    kestrelOldDump,
    kestrelCurve,
    kestrelCurveAck,
    ospreyReceipt,
    ospreyConfirm,
    ospreyCurve,
    ospreyCurveAck,
    pipitCurveAck,
    pipitCurve,
    pipitReceipt,
    pipitConfirm
};
