@echo off
rem Exporta los Favoritos de cada perfil de este equipo, con el orden de IE, a una carpeta con el
rem nombre del equipo en el recurso compartido RECURSO, y guarda junto a ella lo que dice Quelmaro.
rem Ejecutelo como SYSTEM (Intune, Configuration Manager) o como administrador.
setlocal
set "RECURSO=\\servidor\migracion$"
set "DESTINO=%RECURSO%\%COMPUTERNAME%"
rem Quelmaro, dondequiera que se instalara: el de 64 bits o el de 32.
set "QUELMARO="
for %%V in (64 32) do if not defined QUELMARO call :buscar %%V
if not defined QUELMARO (
  echo Quelmaro no esta instalado en este equipo.
  exit /b 1
)
rem El servidor protege RECURSO: solo las cuentas de los equipos y los administradores.
rem Quelmaro crea DESTINO si no existe.
if exist "%DESTINO%.log" del "%DESTINO%.log"
"%QUELMARO%" /perfiles "%DESTINO%" /conservar >"%DESTINO%.log" 2>&1
set CODIGO=%ERRORLEVEL%
if not exist "%DESTINO%.log" (
  echo No se puede escribir en "%RECURSO%": compruebe que existe y que este equipo puede escribir en el.
  exit /b 2
)
if %CODIGO%==0 echo Todos los perfiles de este equipo exportados enteros a "%DESTINO%".
if %CODIGO%==1 echo Este equipo no tiene ningun perfil que exportar.
if %CODIGO%==2 echo Alguna pagina o el informe no se ha podido crear en "%DESTINO%": vea "%DESTINO%.log".
if %CODIGO%==3 echo Alguna pagina no se ha podido escribir entera: vea "%DESTINO%\perfiles.csv".
if %CODIGO%==4 echo Exportados, pero algo no se ha podido leer: vea "%DESTINO%\perfiles.csv".
echo Lo que ha dicho Quelmaro: "%DESTINO%.log"
exit /b %CODIGO%

:buscar
for /f "tokens=2,*" %%A in ('reg query "HKLM\SOFTWARE\Brenvald\Quelmaro" /v InstallDir /reg:%1 2^>nul') do (
  if "%%A"=="REG_SZ" set "QUELMARO=%%BQuelmaro.exe"
)
goto :eof
