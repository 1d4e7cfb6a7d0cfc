#pragma once
// How each of the game's generated sounds is made. Each returns mono samples at
// `rate`; loops are exactly periodic (whole cycles, noise cross-faded at the seam).
#include <vector>

namespace Platform {

class SoundRecipes {
public:
    static std::vector<float> Engine(int rate);       // loop: a four-cylinder idling (cars make theirs as they drive)
    static std::vector<float> Skid(int rate);         // loop: tyre squeal over filtered noise
    static std::vector<float> AmbientCity(int rate);  // loop: the town's bed, long enough not to be heard repeating
    static std::vector<float> Alarm(int rate);        // loop: two-tone car alarm
    static std::vector<float> Success(int rate);      // rising arpeggio
    static std::vector<float> Failure(int rate);      // falling tones
    static std::vector<float> Coin(int rate);         // bright two-note blip
    static std::vector<float> Click(int rate);        // short UI tick
    static std::vector<float> Collision(int rate);    // low thud
    static std::vector<float> Impact(int rate);       // a car's hit: thud, panel ring and crunch
    static std::vector<float> Touch(int rate);        // a counted touch: a short low double buzz
    static std::vector<float> Horn(int rate);         // loop: two-tone horn, held
    static std::vector<float> SensorBeep(int rate);   // a parking sensor's short beep
    static std::vector<float> SensorTone(int rate);   // loop: the sensor's steady tone, very near
    static std::vector<float> MusicGarage(int rate);  // loop: the garage's theme, 8 bars
    static std::vector<float> MusicDrive(int rate);   // loop: a quieter, sparser groove under the drive
};

}  // namespace Platform
