/*
 * Turns a recipe into samples in two stages. Length sizes a silent buffer, then RenderLayer adds
 * each play of each layer into it at its own offset. The finished mix passes through the echo,
 * then the reverb, and last through a closing fade. Oscillators, filters and effects are created
 * anew for each use, so no state carries over between plays or recipes.
 */
#include "tools/assetgen/EffectRenderer.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/SynthParts.h"

namespace assetgen {

namespace {

// Moves from `from` to `to` over `span` seconds and then holds. A negative `to` means no sweep.
// Halfway from 400 to 100 the exponential form gives 200 and the linear one 250; the exponential
// form needs both ends above zero, so otherwise the linear one is used.
float Sweep(float from, float to, float t, float span, bool exponential) {
    if (to < 0.0f || span <= 0.0f) return from;
    const float x = std::clamp(t / span, 0.0f, 1.0f);
    if (exponential && from > 0.0f && to > 0.0f) return from * std::pow(to / from, x);
    return from + (to - from) * x;
}

// Adds one play of `layer` to `out`, starting at sample `offset`.
void RenderLayer(const ToneLayer& layer, int repeatIndex, size_t offset, int sampleRate, std::vector<float>& out) {
    const float rate = static_cast<float>(sampleRate);
    // Repeat 0 raises to the power 0, which is 1, so the first play is unchanged. With a
    // repeatPitch of 0.5 the third play sounds at a quarter of the frequency.
    const float pitch = std::pow(layer.repeatPitch, static_cast<float>(repeatIndex));
    const float gain = layer.gain * std::pow(layer.repeatGain, static_cast<float>(repeatIndex));
    const Envelope envelope(layer.envelope);
    const float length = envelope.End(layer.duration);
    const float sweepTime = layer.sweepTime > 0.0f ? layer.sweepTime : layer.duration;
    // Repeats of noise layers get their own seeds, so a burst is not one click copied.
    Oscillator osc(layer.wave, layer.duty, layer.seed + static_cast<uint32_t>(repeatIndex) * 7919u);
    StateVariableFilter lowPass(StateVariableFilter::Output::LowPass, rate);
    StateVariableFilter highPass(StateVariableFilter::Output::HighPass, rate);
    const size_t count = static_cast<size_t>(std::ceil(length * rate));
    for (size_t i = 0; i < count && offset + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float frequency = Sweep(layer.freq, layer.freqEnd, t, sweepTime, layer.exponentialSweep) * pitch;
        if (!layer.notes.empty()) {
            // Each note lasts noteStep seconds and the last one holds until the layer ends. The
            // lower limit on the step avoids a division by zero. Notes are semitones: 12 doubles
            // the frequency.
            const size_t n = std::min(layer.notes.size() - 1, static_cast<size_t>(t / std::max(layer.noteStep, 1e-3f)));
            frequency *= std::pow(2.0f, layer.notes[n] / 12.0f);
        }
        if (layer.vibratoDepth > 0.0f) {
            frequency *=
                std::pow(2.0f, layer.vibratoDepth / 12.0f * std::sin(2.0f * 3.14159265f * layer.vibratoRate * t));
        }
        float v = osc.Process(frequency, rate);
        // Cutoffs move smoothly; recomputing them every 16 samples is inaudible and cheap.
        if (i % 16 == 0) {
            // Sample 0 also passes the test above, so a filter in use has its cutoff set before
            // its first Process call.
            if (layer.filter.lowpass > 0.0f) {
                lowPass.SetCutoff(Sweep(layer.filter.lowpass, layer.filter.lowpassEnd, t, length, true),
                                  layer.filter.resonance);
            }
            if (layer.filter.highpass > 0.0f) {
                highPass.SetCutoff(Sweep(layer.filter.highpass, layer.filter.highpassEnd, t, length, true),
                                   layer.filter.resonance);
            }
        }
        if (layer.filter.lowpass > 0.0f) v = lowPass.Process(v);
        if (layer.filter.highpass > 0.0f) v = highPass.Process(v);
        out[offset + i] += v * envelope.At(t, layer.duration) * gain;
    }
}

}  // namespace

float EffectRenderer::Length(const EffectRecipe& recipe) {
    float end = 0.0f;
    for (const ToneLayer& layer : recipe.layers) {
        // Start of the last play: start 0.5 with 3 repeats 0.1 apart gives 0.7. A repeat below 1
        // counts as one play, and Render must use the same rule or the buffer would not fit.
        const float last = layer.start + static_cast<float>(std::max(layer.repeat, 1) - 1) * layer.repeatInterval;
        end = std::max(end, last + Envelope(layer.envelope).End(layer.duration));
    }
    return end + recipe.tail;
}

std::vector<float> EffectRenderer::Render(const EffectRecipe& recipe, int sampleRate) {
    const float rate = static_cast<float>(sampleRate);
    std::vector<float> dry(static_cast<size_t>(std::ceil(Length(recipe) * rate)) + 1, 0.0f);
    for (const ToneLayer& layer : recipe.layers) {
        for (int r = 0; r < std::max(layer.repeat, 1); ++r) {
            const float start = layer.start + static_cast<float>(r) * layer.repeatInterval;
            RenderLayer(layer, r, static_cast<size_t>(std::lround(start * rate)), sampleRate, dry);
        }
    }
    std::vector<float> out = dry;
    if (recipe.echo) {
        Echo echo(static_cast<int>(std::lround(recipe.echo->delay * rate)), recipe.echo->feedback);
        // The echo is fed from the dry mix, while the reverb below is fed from `out`, so the
        // echoes are reverberated as well.
        for (size_t i = 0; i < dry.size(); ++i) out[i] += echo.Process(dry[i]) * recipe.echo->mix;
    }
    if (recipe.reverb) {
        Reverb reverb(*recipe.reverb, rate);
        for (size_t i = 0; i < out.size(); ++i) out[i] += reverb.Process(out[i]) * recipe.reverb->mix;
    }
    // The tail ends in silence, not mid-wave: a short fade closes it without a click.
    const size_t fade = std::min<size_t>(out.size(), static_cast<size_t>(0.01f * rate));
    // Counts back from the end: with a fade of 100 samples the last is multiplied by 0, the one
    // before by 0.01, and so on.
    for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return out;
}

}  // namespace assetgen
