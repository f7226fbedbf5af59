/*
 * Records a session as a stream of binary records that SessionPlayer can play back. The tap
 * methods encode an event into the shared payload_ through Start, and Append frames it into
 * buffer_, which Flush moves to the file if one is open. Frames are not written one by one:
 * OnFrameBegin counts equal deltas and CloseFrameRun writes the count. Finish ends the recording
 * with an End record, while SaveCopy makes a complete copy and lets recording go on.
 */
#include "app/SessionRecorder.h"

#include <fmt/format.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/Engine.h"
#include "platform/Time.h"

namespace {
using Record = ReplayFormat::Record;

// A short count from fwrite is a failure; having nothing to write is a success.
bool WriteAll(std::FILE* file, const std::vector<uint8_t>& bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}
}  // namespace

// The preamble and header wait in the buffer until OpenFile flushes them. reachable_ starts from
// the header so that OnReachable writes only departures from it.
SessionRecorder::SessionRecorder(Engine& engine, const ReplayHeader& header)
    : engine_(engine), reachable_(header.reachable) {
    buffer_.reserve(RESERVE_BYTES);
    ReplayFormat::AppendPreamble(buffer_);
    ReplayFormat::EncodeHeader(header, Start());
    Append(Record::Header);
}

// Buffered records are not written here, so Finish has to run first for the file to get its last
// records and its End.
SessionRecorder::~SessionRecorder() {
    if (engine_.sessionTap() == this) engine_.SetSessionTap(nullptr);
    if (file_ != nullptr) std::fclose(file_);
}

bool SessionRecorder::OpenFile(const std::filesystem::path& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = fmt::format("--record: {} cannot be written: {}", path.string(), std::strerror(errno));
        return false;
    }
    path_ = path;
    Flush();
    return true;
}

// One payload serves all records, so each Start needs its Append before the next Start, including
// the one inside CloseFrameRun.
ReplayPayload& SessionRecorder::Start() {
    payload_.Clear();
    return payload_;
}

void SessionRecorder::Append(Record type) {
    if (finished_) return;
    ReplayFormat::AppendRecord(buffer_, type, payload_.bytes());
    if (file_ != nullptr && buffer_.size() >= FLUSH_BYTES) Flush();
}

void SessionRecorder::Flush() {
    // Without a file the buffer is kept and goes on growing, since SaveCopy then takes the whole
    // recording from it.
    if (file_ == nullptr) return;
    if (!WriteAll(file_, buffer_) || std::fflush(file_) != 0) {
        std::fprintf(stderr, "morvane: --record: writing %s failed: %s; the recording stops here\n",
                     path_.c_str(), std::strerror(errno));
        // From here on Append drops what it is given.
        finished_ = true;
    }
    buffer_.clear();
}

// 300 frames of one delta become a single record with count 300; an empty run writes nothing.
void SessionRecorder::CloseFrameRun() {
    if (runFrames_ == 0) return;
    Start().Varint(runFrames_).F32(runDelta_);
    Append(Record::Frames);
    runFrames_ = 0;
}

void SessionRecorder::Finish() {
    if (finished_) return;
    // The open run has to precede End, and finished_ is set last because Append ignores records
    // once it is true.
    CloseFrameRun();
    Start().Varint(static_cast<uint64_t>(Time::frameCount()));
    Append(Record::End);
    Flush();
    finished_ = true;
}

bool SessionRecorder::SaveCopy(const std::filesystem::path& path, std::string& error) {
    CloseFrameRun();
    Flush();
    // End goes into a buffer of its own, so the live recording continues without one in its
    // middle.
    std::vector<uint8_t> end;
    ReplayPayload count;
    count.Varint(static_cast<uint64_t>(Time::frameCount()));
    ReplayFormat::AppendRecord(end, Record::End, count.bytes());
    std::error_code ec;
    if (file_ != nullptr)
        std::filesystem::copy_file(path_, path, std::filesystem::copy_options::overwrite_existing, ec);
    // With a file, its flushed content has just been copied and End is appended to it. Without
    // one, the stream starts empty and takes buffer_ first.
    std::ofstream out(path, file_ != nullptr ? std::ios::binary | std::ios::app : std::ios::binary);
    if (!ec && out) {
        if (file_ == nullptr)
            out.write(reinterpret_cast<const char*>(buffer_.data()),
                      static_cast<std::streamsize>(buffer_.size()));
        out.write(reinterpret_cast<const char*>(end.data()), static_cast<std::streamsize>(end.size()));
    }
    // Flushing before the answer brings out write errors while they can still be reported.
    if (ec || !out.flush()) {
        error =
            fmt::format("{} cannot be written: {}", path.string(), ec ? ec.message() : std::strerror(errno));
        return false;
    }
    return true;
}

void SessionRecorder::NoteStoreValue(const ReplayLog::StoreValue& value) {
    ReplayPayload& out = Start().U8(value.store).Text(value.key).U8(static_cast<uint8_t>(value.kind));
    // Kinds other than Text, Int and Bool store no value, so a reader must look at the kind before
    // expecting one.
    if (value.kind == ReplayLog::StoreKind::Text) out.Text(value.text);
    if (value.kind == ReplayLog::StoreKind::Int || value.kind == ReplayLog::StoreKind::Bool)
        out.Signed(value.number);
    Append(Record::StoreValue);
}

void SessionRecorder::OnFrameBegin(float realDelta) {
    // Bits are compared so that playback gets exactly the same float: 0.0 and -0.0 are equal as
    // numbers but make separate runs. The old run is closed before runDelta_ changes, because
    // CloseFrameRun writes that field.
    if (runFrames_ > 0 && std::bit_cast<uint32_t>(realDelta) != std::bit_cast<uint32_t>(runDelta_))
        CloseFrameRun();
    runDelta_ = realDelta;
    ++runFrames_;
}

// The check goes out before the frames it closes, so a file cut between the two never holds a frame
// whose check is missing.
void SessionRecorder::OnFrameEnd() {
    std::optional<ReplayLog::Check> check = checks_.AtFrameEnd(engine_);
    if (!check) return;
    Start().Signed(check->frame).Signed(check->day).U8(static_cast<uint8_t>(check->kind)).U64(check->hash);
    Append(Record::Check);
    CloseFrameRun();
    const bool dayStart = check->kind == ReplayLog::CheckKind::DayStart;
    // A day start flushes at once and, as || stops there, does not count as a pulse.
    if (dayStart || ++pulses_ % FLUSH_PULSES == 0) Flush();
}

void SessionRecorder::OnPointer(PointerPhase phase, int pointerId, float x, float y) {
    // Input records carry their frame number because the run of frames around them is written
    // later, so their place in the file does not tell the frame.
    Start().Signed(Time::frameCount()).U8(static_cast<uint8_t>(phase)).Signed(pointerId).F32(x).F32(y);
    Append(Record::Pointer);
}

void SessionRecorder::OnKey(KeyPhase phase, std::string_view name) {
    Start().Signed(Time::frameCount()).U8(static_cast<uint8_t>(phase)).Text(name);
    Append(Record::Key);
}

void SessionRecorder::OnPad(const PadEvent& event) {
    ReplayPayload& out =
        Start().Signed(Time::frameCount()).U8(static_cast<uint8_t>(event.phase)).Signed(event.pad);
    // The fields after the pad id depend on the phase; SessionPlayer::GivePad reads them by the
    // same split.
    if (event.phase == PadPhase::ButtonDown || event.phase == PadPhase::ButtonUp) out.Text(event.button);
    if (event.phase == PadPhase::Axis) out.U8(static_cast<uint8_t>(event.axis)).F32(event.value);
    Append(Record::Pad);
}

void SessionRecorder::OnPress(std::string_view path) {
    Start().Signed(Time::frameCount()).Text(path);
    Append(Record::Press);
}

void SessionRecorder::OnCommand(std::string_view line) {
    Start().Signed(Time::frameCount()).Text(line);
    Append(Record::Command);
}

// Readings within one frame collapse into one, so a frame's logic never sees its clock run backwards
// between two reads and the file holds at most one reading per frame.
int64_t SessionRecorder::OnWallClock(int64_t machineMicros) {
    const int64_t frame = Time::frameCount();
    // A second reading in the same frame gets the first one's value and writes nothing.
    if (frame == clockFrame_) return clockMicros_;
    clockFrame_ = frame;
    clockMicros_ = machineMicros;
    Start().Signed(frame).Signed(machineMicros);
    Append(Record::Clock);
    return machineMicros;
}

// Like the clock: one reading per frame, and only a change is written.
bool SessionRecorder::OnReachable(bool machineReachable) {
    const int64_t frame = Time::frameCount();
    // A change that shows up on a second reading within a frame waits: the frame keeps its first
    // answer, and the change is recorded once a later frame reads it.
    if (frame == networkFrame_ || machineReachable == reachable_) {
        networkFrame_ = frame;
        return reachable_;
    }
    networkFrame_ = frame;
    reachable_ = machineReachable;
    Start().Signed(frame).U8(reachable_ ? 1 : 0);
    Append(Record::Network);
    return reachable_;
}
