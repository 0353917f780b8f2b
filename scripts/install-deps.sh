#!/usr/bin/env bash
# Installs every Debian package that building, running and testing ZephLumiray needs.
# Idempotent: when everything is present it returns at once without touching apt.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev python3 python3-cryptography curl
  # program
  qt6-base-dev qt6-base-dev-tools libgl-dev libx11-dev libxcb1-dev libusb-1.0-0-dev
  libcurl4-openssl-dev libzip-dev zipcmp zipmerge ziptool libjsoncpp-dev
  libqrcodegencpp-dev libimobiledevice-dev zbar-tools
  # cast connection library
  libssl-dev libasio-dev libprotobuf-dev protobuf-compiler node-llhttp
  libplist-dev libplist++-dev rapidjson-dev libicu-dev
  libavahi-compat-libdnssd-dev avahi-daemon avahi-utils dbus iproute2 libpugixml-dev
  # media core library
  ffmpeg libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  libswresample-dev libavdevice-dev libpulse-dev pulseaudio pulseaudio-utils
  libsoundtouch-dev libstb-dev libegl-dev libgles-dev libegl-mesa0
  libgl1-mesa-dri fonts-dejavu-core
  # widget library
  qt6-svg-dev libjsoncpp-dev fonts-noto-cjk qt6-webengine-dev qt6-webchannel-dev openssl
  qt6-declarative-dev
  # translations (lrelease)
  qt6-l10n-tools qt6-tools-dev
  # services and GUI checks used by tests
  mosquitto mosquitto-clients libmosquitto-dev xvfb x11-apps x11-utils imagemagick xcompmgr xdotool desktop-file-utils
  python3-gi gir1.2-gupnp-1.6 gir1.2-gssdp-1.6
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
