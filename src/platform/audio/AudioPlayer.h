#pragma once
// One audio player: a clip, its volume, pitch (by resampling: pitch 2 plays twice as fast and an
// octave up), loop, pan, play/pause/stop, one-shot plays on top, and a low-pass filter of its own.
// The mixer asks it for its sound block by block; volume changes glide over one block so a fade
// never clicks.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/LowPassFilter.h"

namespace platform {

// What a player plays: the player sets a volume for each kind, which the mixer applies.
enum class SoundKind { Effects, Music, Ambience, Tones };
inline constexpr int kSoundKinds = 4;

class AudioPlayer {
public:
    explicit AudioPlayer(std::string name = {}, SoundKind kind = SoundKind::Effects)
        : name_(std::move(name)), kind_(kind) {}

    const std::string& name() const { return name_; }
    SoundKind kind() const { return kind_; }
    void SetClip(ClipRef clip);
    const ClipRef& clip() const { return clip_; }
    void SetVolume(float volume);
    float volume() const { return volume_; }
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    void SetPan(float pan);  // -1 left ear only, 0 centre, 1 right ear only
    float pan() const { return pan_; }

    // Paused players resume where they were; stopped ones start from the beginning. A player
    // that already plays goes on.
    void Play();
    void Pause();
    void Stop();  // also ends its one-shots
    // Plays `clip` once on top of whatever this player plays, at its volume × `volumeScale`.
    void PlayOneShot(ClipRef clip, float volumeScale = 1.0f);

    bool isPlaying() const { return playing_ || !oneShots_.empty(); }
    bool isPaused() const { return paused_; }
    double time() const;  // seconds into the clip

    LowPassFilter& lowPass() { return lowPass_; }
    const LowPassFilter& lowPass() const { return lowPass_; }

    // Adds `frames` stereo frames of this player's sound to `out` (interleaved left, right).
    void MixInto(float* out, int frames);

private:
    struct Voice {
        ClipRef clip;
        double position = 0;  // in frames of the clip
        float gain = 1;
    };
    // Adds one voice to `scratch`; false when a voice that does not loop has run out.
    bool Render(Voice& voice, bool loops, float* scratch, int frames) const;
    bool Advance(Voice& voice, bool loops, int frames) const;  // false when it ran out
    // Public through the mixer only: moves on as if it had played `frames` frames.
    void Skip(int frames);
    friend class Mixer;

    std::string name_;
    SoundKind kind_;
    ClipRef clip_;
    Voice main_;
    std::vector<Voice> oneShots_;
    std::vector<float> scratch_;
    float volume_ = 1;
    float appliedVolume_ = 1;  // the volume the last block ended at
    float pitch_ = 1;
    float pan_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    LowPassFilter lowPass_;
};

}  // namespace platform
