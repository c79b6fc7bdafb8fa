/*
 * Generates and shapes sound one sample at a time. The oscillator, noise, filter, echo and reverb
 * keep state from earlier samples, so samples must be fed in order and independent sounds need
 * their own objects. Envelope differs: its level follows from the times passed in, so it can be
 * asked in any order.
 */
#include "tools/assetgen/SynthParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

// Polynomial band-limited step: removes most aliasing of the saw and square edges.
float PolyBlep(double t, double dt) {
    // Just after a saw wraps, the raw value is -1 and this gives -1, so subtracting it lands on 0,
    // halfway through the jump. With dt 0 and t in [0, 1) neither branch is taken, which avoids
    // dividing by zero.
    if (t < dt) {
        const double x = t / dt;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0.0f;
}

}  // namespace

float NoiseSource::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives [0, 2) before the shift.
    return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

float Oscillator::Process(float frequency, float sampleRate) {
    // Half a cycle per sample is the Nyquist limit. The cap also lets the single subtraction below
    // bring the phase back under 1.
    const double dt = std::clamp(static_cast<double>(frequency) / sampleRate, 0.0, 0.5);
    const double t = _phase;
    float out = 0.0f;
    switch (_wave) {
        case Wave::Sine:
            out = static_cast<float>(std::sin(2.0 * std::numbers::pi * t));
            break;
        case Wave::Saw:
            out = static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt);
            break;
        case Wave::Square: {
            out = t < _duty ? 1.0f : -1.0f;
            out += PolyBlep(t, dt);
            // Shifts the falling edge to phase 0: with duty 0.25, t = 0.25 gives fmod(1.0, 1.0) =
            // 0.
            out -= PolyBlep(std::fmod(t + 1.0 - _duty, 1.0), dt);
            break;
        }
        case Wave::Triangle:
            out = static_cast<float>(1.0 - 4.0 * std::fabs(t - 0.5));
            break;
        case Wave::Noise:
            if (frequency <= 0.0f) return _noise.Next();
            // Sample-and-hold: a new value each cycle of the rate (crunchy, pitched noise).
            if (_phase + dt >= 1.0 || _phase == 0.0) _held = _noise.Next();
            out = _held;
            break;
    }
    _phase += dt;
    if (_phase >= 1.0) _phase -= 1.0;
    return out;
}

float Envelope::Held(float t) const {
    const float attack = std::max(_spec.attack, 0.001f);
    if (t < attack) return t / attack;
    const float d = t - attack;
    if (_spec.decay <= 0.0f || d >= _spec.decay) return _spec.sustain;
    // Cubic fall from 1: with sustain 0.4, halfway through the decay gives 0.4 + 0.6 * 0.125 =
    // 0.475.
    const float x = 1.0f - d / _spec.decay;
    return _spec.sustain + (1.0f - _spec.sustain) * x * x * x;
}

float Envelope::At(float t, float noteOff) const {
    if (t < 0.0f) return 0.0f;
    if (t < noteOff) return Held(t);
    const float release = std::max(_spec.release, 0.002f);
    const float r = (t - noteOff) / release;
    if (r >= 1.0f) return 0.0f;
    const float x = 1.0f - r;
    // Fades from the level reached at noteOff, so a release during the attack makes no jump.
    return Held(noteOff) * x * x;
}

void StateVariableFilter::SetCutoff(float hz, float q) {
    // The upper limit keeps tan away from its pole at half the sample rate.
    const float fc = std::clamp(hz, 10.0f, 0.45f * _sampleRate);
    const float g = std::tan(std::numbers::pi_v<float> * fc / _sampleRate);
    _k = 1.0f / std::max(q, 0.1f);
    _a1 = 1.0f / (1.0f + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

// Needs SetCutoff first: with the default coefficients the low-pass output stays 0 and the
// high-pass output equals the input.
float StateVariableFilter::Process(float x) {
    const float v3 = x - _ic2;
    const float v1 = _a1 * _ic1 + _a2 * v3;
    const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0f * v1 - _ic1;
    _ic2 = 2.0f * v2 - _ic2;
    return _output == Output::LowPass ? v2 : x - _k * v1 - v2;
}

float Echo::Process(float x) {
    // Reading before overwriting makes the delay equal to the line's length.
    const float delayed = _line[_index];
    _line[_index] = x + delayed * _feedback;
    _index = (_index + 1) % _line.size();
    return delayed;
}

Reverb::Reverb(const ReverbSpec& settings, float sampleRate)
    : _feedback(0.7f + 0.28f * std::clamp(settings.room, 0.0f, 1.0f)), _damp(std::clamp(settings.damp, 0.0f, 1.0f)) {
    const float scale = sampleRate / 44100.0f;
    // Lengths are in samples at 44.1 kHz; at 48 kHz, 1116 becomes 1214. Unequal lengths keep the
    // repeats from piling up at the same moments.
    for (int length : {1116, 1188, 1277, 1356, 1422, 1491}) {
        _combs.push_back({std::vector<float>(static_cast<size_t>(length * scale)), 0, 0.0f});
    }
    for (int length : {556, 441, 341}) {
        _allPasses.push_back({std::vector<float>(static_cast<size_t>(length * scale)), 0});
    }
}

float Reverb::Process(float x) {
    const float in = x * 0.05f;
    float out = 0.0f;
    for (Comb& c : _combs) {
        const float y = c.line[c.index];
        // A low-pass inside the feedback loop: more damp dulls the tail faster, and at 1 the store
        // stays 0, so nothing recirculates.
        c.store = y * (1.0f - _damp) + c.store * _damp;
        c.line[c.index] = in + c.store * _feedback;
        c.index = (c.index + 1) % c.line.size();
        out += y;
    }
    for (AllPass& a : _allPasses) {
        const float buffered = a.line[a.index];
        const float y = buffered - out;
        a.line[a.index] = out + buffered * 0.5f;
        a.index = (a.index + 1) % a.line.size();
        out = y;
    }
    return out;
}

}  // namespace assetgen
