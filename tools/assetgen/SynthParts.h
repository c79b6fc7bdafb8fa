#pragma once
// The building blocks of the sound generator, one small family: oscillators (band-limited saw
// and square), a deterministic noise source, ADSR envelopes, a state-variable filter, a
// feedback echo and a small reverb. All are plain per-sample processors with no allocation in
// Process(); the same input always gives the same output.

#include <cstdint>
#include <vector>

#include "tools/assetgen/SoundRecipe.h"

namespace assetgen {

// xorshift32: the same seed always gives the same noise.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    // Uniform in [-1, 1).
    float Next();

private:
    uint32_t _state;
};

class Oscillator {
public:
    Oscillator(Wave wave, float duty, uint32_t seed) : _wave(wave), _duty(duty), _noise(seed) {}
    // One sample at `frequency` Hz (for noise: the sample-and-hold rate, 0 = white).
    float Process(float frequency, float sampleRate);

private:
    Wave _wave;
    float _duty;
    double _phase = 0.0;
    float _held = 0.0f;
    NoiseSource _noise;
};

class Envelope {
public:
    explicit Envelope(const EnvelopeSpec& settings) : _spec(settings) {}
    // Level at `t` seconds after the note started, for a note released at `noteOff` seconds.
    float At(float t, float noteOff) const;
    // Seconds after which the note is silent.
    float End(float noteOff) const { return noteOff + _spec.release; }

private:
    float Held(float t) const;
    EnvelopeSpec _spec;
};

// Topology-preserving state-variable filter (stable while its cutoff moves).
class StateVariableFilter {
public:
    enum class Output { LowPass, HighPass };
    StateVariableFilter(Output output, float sampleRate) : _output(output), _sampleRate(sampleRate) {}
    void SetCutoff(float hz, float q);
    float Process(float x);

private:
    Output _output;
    float _sampleRate;
    float _k = 1.414f, _a1 = 1.0f, _a2 = 0.0f, _a3 = 0.0f;
    float _ic1 = 0.0f, _ic2 = 0.0f;
};

class Echo {
public:
    Echo(int delaySamples, float feedback)
        : _line(static_cast<size_t>(delaySamples > 0 ? delaySamples : 1)), _feedback(feedback) {}
    // The delayed signal (without the dry input).
    float Process(float x);

private:
    std::vector<float> _line;
    size_t _index = 0;
    float _feedback;
};

// A mono Schroeder–Moorer reverb: parallel damped combs into series all-passes.
class Reverb {
public:
    Reverb(const ReverbSpec& settings, float sampleRate);
    // The wet signal only.
    float Process(float x);

private:
    struct Comb {
        std::vector<float> line;
        size_t index = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t index = 0;
    };
    std::vector<Comb> _combs;
    std::vector<AllPass> _allPasses;
    float _feedback;
    float _damp;
};

}  // namespace assetgen
